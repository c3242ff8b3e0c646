#!/usr/bin/env python3
# Writes the showcase scene (content/scenes/showcase.json), its character templates and its
# textures. The JSON is generated: change this script and run it again, from anywhere:
#   python3 content/showcase/generate.py
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEX = "showcase/textures/"
TEX_DIR = os.path.join(ROOT, TEX)


# Textures: white shapes the UI tints, and the floor tiles ----------------------------------------
def write_png(path, width, height, pixels):
    # pixels: rows of (r, g, b, a) tuples, top row first
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp01(x):
    return max(0.0, min(1.0, x))


def shape(path, size, coverage):
    # coverage(x, y) in pixel centres -> alpha 0..1; colour stays white
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            a = clamp01(coverage(x + 0.5, y + 0.5))
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    write_png(path, size, size, rows)


def circle(size):
    r = size / 2 - 1
    return lambda x, y: r - math.hypot(x - size / 2, y - size / 2) + 0.5


def ring_shape(size, thickness, inner_alpha):
    r = size / 2 - 1

    def cov(x, y):
        d = math.hypot(x - size / 2, y - size / 2)
        outer = clamp01(r - d + 0.5)
        band = clamp01(d - (r - thickness) + 0.5)
        return outer * (band + (1 - band) * inner_alpha)
    return cov


def floor_tiles(path, tiles, tile_px):
    random.seed(7)
    size = tiles * tile_px
    shade = [[0.9 + 0.1 * random.random() for _ in range(tiles)] for _ in range(tiles)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            tx, ty = x // tile_px, y // tile_px
            lx, ly = x % tile_px, y % tile_px
            edge = min(lx, ly, tile_px - 1 - lx, tile_px - 1 - ly)
            v = shade[ty][tx]
            if edge < 2:
                v *= 0.8             # grout
            elif edge < 4:
                v *= 0.93            # bevel
            c = int(round(clamp01(v) * 255))
            row.append((c, c, c, 255))
        rows.append(row)
    write_png(path, size, size, rows)


def rounded_file(w, h, radius):
    def cov(x, y):
        cx = min(max(x, radius), w - radius)
        cy = min(max(y, radius), h - radius)
        return radius - math.hypot(x - cx, y - cy) + 0.5
    rows = [[(255, 255, 255, int(round(clamp01(cov(x + 0.5, y + 0.5)) * 255))) for x in range(w)] for y in range(h)]
    return rows


ROUNDED = {}


def rounded(w, h, radius):
    # A rounded rectangle drawn at its on-screen size (at the HUD's 1280x720 reference).
    name = f"rounded_{w}x{h}_r{radius}.png"
    ROUNDED[name] = (w, h, radius)
    return name


def write_textures():
    os.makedirs(TEX_DIR, exist_ok=True)
    for name, (w, h, radius) in ROUNDED.items():
        write_png(os.path.join(TEX_DIR, name), w, h, rounded_file(w, h, radius))
    shape(os.path.join(TEX_DIR, "circle.png"), 128, circle(128))
    shape(os.path.join(TEX_DIR, "ring.png"), 256, ring_shape(256, 9, 0.0))
    floor_tiles(os.path.join(TEX_DIR, "floor_tiles.png"), 12, 48)
    dais(os.path.join(TEX_DIR, "dais.png"), 512)


def dais(path, size):
    # The centre circle's top: pale stone, a worn outer band, gold rings and studs.
    stone, band, gold = (0.93, 0.88, 0.78), (0.78, 0.71, 0.62), (0.96, 0.74, 0.3)
    studs = [(0.62 * math.sin(a * math.pi / 6), 0.62 * math.cos(a * math.pi / 6)) for a in range(12)]
    px = 2.0 / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) * px - 1, (y + 0.5) * px - 1
            d = math.hypot(u, v)
            c = band if d > 0.93 else stone

            def mixin(colour, cover):
                nonlocal c
                k = clamp01(cover)
                c = tuple(a + (b - a) * k for a, b in zip(c, colour))

            mixin(gold, min((d - 0.85) / px, (0.895 - d) / px))
            mixin(gold, min((d - 0.33) / px, (0.36 - d) / px))
            for sx, sy in studs:
                mixin(gold, (0.035 - math.hypot(u - sx, v - sy)) / px)
            mixin(band, (0.11 - d) / px)
            row.append(tuple(int(round(clamp01(k) * 255)) for k in c) + (255,))
        rows.append(row)
    write_png(path, size, size, rows)


# Palette --------------------------------------------------------------------------------------
SAND = [0.88, 0.76, 0.58, 1]
WALL = [0.70, 0.46, 0.36, 1]
WALL_CAP = [0.90, 0.83, 0.70, 1]
STONE = [0.91, 0.86, 0.77, 1]
STONE_DARK = [0.66, 0.58, 0.52, 1]
OUTSIDE = [0.30, 0.44, 0.40, 1]
CLEAR = [0.20, 0.30, 0.32, 1]
GOLD = [0.98, 0.74, 0.26, 1]
TEAL = [0.17, 0.64, 0.66, 1]
TEAL_DARK = [0.10, 0.36, 0.42, 1]
SKIN = [0.97, 0.79, 0.63, 1]
NAVY = [0.17, 0.19, 0.28, 1]
CRIMSON = [0.84, 0.29, 0.27, 1]
PLUM = [0.30, 0.20, 0.27, 1]
ORC = [0.55, 0.72, 0.42, 1]
BONE = [0.96, 0.92, 0.82, 1]
WOOD = [0.48, 0.32, 0.22, 1]
STEEL = [0.86, 0.89, 0.93, 1]
DARK = [0.08, 0.08, 0.11, 1]
CYAN = [0.45, 0.93, 1.0]

PANEL = [0.09, 0.13, 0.19, 0.84]
PANEL_LINE = [0.30, 0.38, 0.48, 1]
TEXT = [0.97, 0.96, 0.92, 1]
TEXT_DIM = [0.70, 0.76, 0.82, 1]
HP_GREEN = [0.40, 0.88, 0.56, 1]
HP_RED = [0.94, 0.33, 0.30, 1]
BAR_BACK = [0.05, 0.07, 0.10, 0.9]


def r(v):
    return [round(x, 4) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = r(pos)
    if rot is not None:
        o["rotation"] = r(rot)
    if scale is not None:
        o["scale"] = r(scale) if isinstance(scale, list) else [scale] * 3
    if active is not None:
        o["active"] = active
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mr(mesh, colour, emissive=None, texture=None, cast=True, receive=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "colour": r(colour)}
    if emissive:
        c["emissive"] = r(emissive)
    if texture:
        c["texture"] = texture
    if not cast:
        c["castShadows"] = False
    if not receive:
        c["receiveShadows"] = False
    return c


def mesh(name, m, pos, scale, colour, rot=None, **kw):
    return obj(name, pos, rot, scale, [mr(m, colour, **kw)])


def ring(name, colour, size, y=0.03):
    return obj(name, [0, y, 0], [90, 0, 0], None,
               [{"type": "Billboard", "colour": r(colour), "size": [size, size], "shape": "Ring", "faceCamera": False}])


# Characters -----------------------------------------------------------------------------------
def arm(name, x, rest, sleeve, hand, extra=None):
    kids = [mesh("Sleeve", "box", [0, -0.24, 0], [0.17, 0.5, 0.17], sleeve),
            mesh("Hand", "sphere", [0, -0.52, 0], 0.17, hand)]
    kids += extra or []
    return obj(name, [x, 1.2, 0], rest, None, None, kids)


def sword():
    # Held in the hand, the blade along the arm's +Z.
    return obj("Sword", [0, -0.53, 0.02], [90, 0, 0], None, None, [
        mesh("Pommel", "sphere", [0, -0.13, 0], 0.09, GOLD),
        mesh("Grip", "cylinder", [0, -0.02, 0], [0.06, 0.09, 0.06], WOOD),
        mesh("Guard", "box", [0, 0.09, 0], [0.34, 0.06, 0.09], GOLD),
        mesh("Blade", "box", [0, 0.6, 0], [0.11, 0.95, 0.035], STEEL, emissive=[0.5, 0.8, 1.0, 0.12]),
        mesh("Tip", "box", [0, 1.1, 0], [0.078, 0.078, 0.034], STEEL, rot=[0, 0, 45], emissive=[0.5, 0.8, 1.0, 0.12]),
    ])


def club():
    return obj("Club", [0, -0.53, 0.02], [70, 0, 0], None, None, [
        mesh("Handle", "cylinder", [0, 0.25, 0], [0.08, 0.32, 0.08], WOOD),
        mesh("Head", "capsule", [0, 0.72, 0], [0.2, 0.22, 0.2], [0.38, 0.26, 0.2, 1]),
        mesh("Spike", "cone", [0.12, 0.75, 0], [0.09, 0.14, 0.09], BONE, rot=[0, 0, -90]),
        mesh("Spike2", "cone", [-0.12, 0.68, 0], [0.09, 0.14, 0.09], BONE, rot=[0, 0, 90]),
    ])


def legs(colour):
    return [mesh("LegL", "capsule", [-0.15, 0.24, 0], [0.22, 0.21, 0.25], colour),
            mesh("LegR", "capsule", [0.15, 0.24, 0], [0.22, 0.21, 0.25], colour)]


def eyes(y, z, colour=DARK):
    return [mesh("EyeL", "sphere", [-0.095, y, z], [0.07, 0.09, 0.05], colour),
            mesh("EyeR", "sphere", [0.095, y, z], [0.07, 0.09, 0.05], colour)]


def hero():
    return {"root": obj("Hero", children=[
        ring("TeamRing", [0.35, 0.92, 0.86, 0.9], 1.35),
        *legs(NAVY),
        mesh("Body", "capsule", [0, 0.86, 0], [0.62, 0.42, 0.5], TEAL),
        mesh("Belt", "cylinder", [0, 0.64, 0], [0.64, 0.05, 0.52], WOOD),
        mesh("Buckle", "box", [0, 0.64, 0.26], [0.13, 0.11, 0.04], GOLD),
        mesh("Chest", "box", [0, 0.95, 0.2], [0.34, 0.28, 0.12], TEAL_DARK),
        mesh("Head", "sphere", [0, 1.56, 0], 0.5, SKIN),
        mesh("Helmet", "sphere", [0, 1.72, -0.03], [0.55, 0.3, 0.55], GOLD),
        mesh("Crest", "box", [0, 1.89, -0.05], [0.07, 0.12, 0.5], CRIMSON),
        *eyes(1.54, 0.235),
        arm("ArmL", -0.4, [0, 0, -10], TEAL, SKIN, [mesh("Shield", "cylinder", [-0.1, -0.38, 0.05], [0.5, 0.04, 0.5], GOLD, rot=[0, 0, 90]),
                                                     mesh("Boss", "sphere", [-0.15, -0.38, 0.05], 0.16, CRIMSON)]),
        arm("ArmR", 0.4, [-25, 0, 8], TEAL, SKIN, [sword()]),
    ])}


def foe():
    return {"root": obj("Foe", children=[
        ring("TeamRing", [1.0, 0.42, 0.36, 0.9], 1.35),
        *legs(PLUM),
        mesh("Body", "capsule", [0, 0.88, 0], [0.72, 0.44, 0.58], CRIMSON),
        mesh("Belt", "cylinder", [0, 0.64, 0], [0.74, 0.05, 0.6], PLUM),
        mesh("Head", "sphere", [0, 1.56, 0], 0.52, ORC),
        mesh("Helmet", "sphere", [0, 1.74, -0.04], [0.57, 0.3, 0.57], PLUM),
        mesh("HornL", "cone", [-0.24, 1.9, 0], [0.13, 0.3, 0.13], BONE, rot=[0, 0, 28]),
        mesh("HornR", "cone", [0.24, 1.9, 0], [0.13, 0.3, 0.13], BONE, rot=[0, 0, -28]),
        mesh("TuskL", "cone", [-0.08, 1.43, 0.23], [0.05, 0.1, 0.05], BONE),
        mesh("TuskR", "cone", [0.08, 1.43, 0.23], [0.05, 0.1, 0.05], BONE),
        *eyes(1.56, 0.245, [0.98, 0.86, 0.3, 1]),
        arm("ArmL", -0.44, [0, 0, -12], CRIMSON, ORC),
        arm("ArmR", 0.44, [-20, 0, 10], CRIMSON, ORC, [club()]),
    ])}


def health_bar(fill, width=130, height=18, y=2.35, scale=0.011, drained_by_director=False):
    # The director turns the bar it drains into a filled image; the others keep their share.
    fill_part = obj("Fill", comps=[stretch(3), image(HP_RED, fillAmount=fill)]) if drained_by_director \
        else fill_bar("Fill", fill, HP_RED, 3)
    return obj("HealthBar", [0, y, 0], None, [scale, scale, scale], [
        {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "RectTransform", "sizeDelta": [width, height]},
    ], [
        obj("Back", comps=[stretch(), image(BAR_BACK, rounded(width, height, height // 2))]),
        fill_part,
    ])


# Arena ----------------------------------------------------------------------------------------
HALF = 10.0


def arena():
    kids = [
        mesh("Ground", "plane", [0, -0.02, 0], [160, 1, 160], OUTSIDE),
        mesh("Floor", "box", [0, -0.2, 0], [2 * HALF, 0.4, 2 * HALF], SAND, texture=TEX + "floor_tiles.png", cast=False),
        mesh("Dais", "cylinder", [0, 0.0, 0], [6.4, 0.04, 6.4], [1, 1, 1, 1], texture=TEX + "dais.png", cast=False),
    ]
    # Low walls, broken by a gate in the middle of each side.
    gate = 3.2
    seg = HALF - gate / 2
    centre = gate / 2 + seg / 2
    n = 0
    for side in range(4):
        for sgn in (-1, 1):
            a = side * 90
            along = sgn * centre
            if side == 0:
                pos, size = [along, 0.45, HALF + 0.3], [seg, 0.9, 0.6]
            elif side == 1:
                pos, size = [along, 0.45, -HALF - 0.3], [seg, 0.9, 0.6]
            elif side == 2:
                pos, size = [HALF + 0.3, 0.45, along], [0.6, 0.9, seg]
            else:
                pos, size = [-HALF - 0.3, 0.45, along], [0.6, 0.9, seg]
            n += 1
            cap = [pos[0], 0.95, pos[2]]
            capsize = [size[0] + 0.16 if size[0] > 1 else 0.76, 0.12, size[2] + 0.16 if size[2] > 1 else 0.76]
            kids.append(obj(f"Wall{n}", children=[mesh("Stones", "box", pos, size, WALL),
                                                  mesh("Cap", "box", cap, capsize, WALL_CAP)]))
    # Tall pillars at the corners, shorter ones beside the gates.
    p = 0
    for x, z, h in ([HALF + 0.3, HALF + 0.3, 3.4], [-HALF - 0.3, HALF + 0.3, 3.4], [HALF + 0.3, -HALF - 0.3, 3.4],
                    [-HALF - 0.3, -HALF - 0.3, 3.4]):
        p += 1
        kids.append(pillar(f"Pillar{p}", [x, 0, z], h, 0.75))
    for x, z in ([-gate / 2 - 0.3, HALF + 0.3], [gate / 2 + 0.3, HALF + 0.3], [HALF + 0.3, gate / 2 + 0.3],
                 [HALF + 0.3, -gate / 2 - 0.3], [-HALF - 0.3, gate / 2 + 0.3], [-HALF - 0.3, -gate / 2 - 0.3],
                 [-gate / 2 - 0.3, -HALF - 0.3], [gate / 2 + 0.3, -HALF - 0.3]):
        p += 1
        kids.append(pillar(f"Pillar{p}", [x, 0, z], 1.9, 0.55))
    # Pillars inside the arena give the shadows something to fall across.
    for x, z in ([-5.5, -4.5], [5.5, 5.5]):
        p += 1
        kids.append(pillar(f"Pillar{p}", [x, 0, z], 2.6, 0.7))
    # Crates and a barrel for scale.
    kids += [
        mesh("Crate1", "box", [7.6, 0.4, -7.2], [0.8, 0.8, 0.8], [0.72, 0.52, 0.32, 1], rot=[0, 20, 0]),
        mesh("Crate2", "box", [8.3, 0.3, -6.3], [0.6, 0.6, 0.6], [0.66, 0.47, 0.29, 1], rot=[0, -15, 0]),
        mesh("Crate3", "box", [7.8, 1.05, -7.1], [0.5, 0.5, 0.5], [0.76, 0.56, 0.35, 1], rot=[0, 40, 0]),
        mesh("Barrel", "cylinder", [-7.8, 0.45, -7.6], [0.7, 0.45, 0.7], [0.55, 0.36, 0.24, 1]),
        mesh("BarrelBand", "cylinder", [-7.8, 0.6, -7.6], [0.72, 0.04, 0.72], [0.3, 0.28, 0.3, 1]),
    ]
    return obj("Arena", children=kids)


def pillar(name, at, height, width):
    return obj(name, at, children=[
        mesh("Base", "box", [0, 0.15, 0], [width + 0.3, 0.3, width + 0.3], STONE_DARK),
        mesh("Shaft", "cylinder", [0, height / 2, 0], [width, height / 2, width], STONE),
        mesh("Cap", "box", [0, height + 0.1, 0], [width + 0.3, 0.2, width + 0.3], STONE_DARK),
    ])


def brazier(name, at):
    return obj(name, at, children=[
        mesh("Stand", "cylinder", [0, 0.45, 0], [0.22, 0.45, 0.22], [0.25, 0.24, 0.28, 1]),
        mesh("Bowl", "cylinder", [0, 0.95, 0], [0.7, 0.1, 0.7], [0.3, 0.28, 0.32, 1]),
        mesh("Coals", "sphere", [0, 1.02, 0], [0.55, 0.18, 0.55], [1, 0.45, 0.15, 1], emissive=[1, 0.5, 0.15, 0.9], cast=False),
        obj("Flame", [0, 1.05, 0], comps=[{
            "type": "ParticleSystem", "looping": True, "duration": 1, "emissionRate": 26, "maxParticles": 60,
            "lifetime": [0.45, 0.8], "startSpeed": [0.7, 1.3], "startSize": [0.3, 0.45], "sizeOverLifetime": [1, 0.15],
            "startColour": [1, 0.72, 0.3, 0.9], "endColour": [1, 0.2, 0.05, 0], "shape": "Cone", "shapeRadius": 0.18,
            "shapeAngle": 10, "blending": "Additive", "particleShape": "Soft", "seed": 3}]),
        obj("Light", [0, 1.6, 0], comps=[{"type": "PointLight", "colour": [1, 0.62, 0.3], "intensity": 0.75, "range": 4.5}]),
    ])


def shrine(at):
    return obj("Shrine", at, children=[
        mesh("Plinth", "cylinder", [0, 0.2, 0], [1.6, 0.2, 1.6], STONE_DARK),
        mesh("Step", "cylinder", [0, 0.48, 0], [1.1, 0.1, 1.1], STONE),
        obj("Crystal", [0, 1.45, 0], [0, 30, 0], None, None, [
            mesh("Top", "cone", [0, 0.35, 0], [0.6, 0.7, 0.6], [0.55, 0.95, 1, 1], emissive=[0.35, 0.85, 1, 0.6]),
            mesh("Bottom", "cone", [0, -0.35, 0], [0.6, 0.7, 0.6], [0.55, 0.95, 1, 1], rot=[180, 0, 0],
                 emissive=[0.35, 0.85, 1, 0.6]),
        ]),
        obj("Halo", [0, 1.45, 0], comps=[{"type": "Billboard", "colour": [0.4, 0.9, 1, 0.3], "size": [2.0, 2.0],
                                           "shape": "Soft", "blending": "Additive"}]),
        obj("Glow", [0, 1.6, 0], comps=[{"type": "PointLight", "colour": CYAN, "intensity": 0.75, "range": 5.5}]),
    ])


# Effects --------------------------------------------------------------------------------------
def effects():
    return obj("Effects", children=[
        obj("HitBurst", [0.62, 1.15, 0.27], comps=[{
            "type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False, "maxParticles": 120,
            "bursts": [{"time": 0, "count": 46}], "lifetime": [0.35, 0.75], "startSpeed": [3.0, 7.0],
            "startSize": [0.14, 0.3], "sizeOverLifetime": [1, 0], "startColour": [1, 0.9, 0.5, 1],
            "endColour": [1, 0.35, 0.1, 0], "gravityModifier": 0.6, "drag": 2.5, "shape": "Sphere",
            "shapeRadius": 0.15, "blending": "Additive", "particleShape": "Soft", "seed": 11}],
            children=[obj("Flash", comps=[{
                "type": "ParticleSystem", "duration": 0.3, "looping": False, "playOnAwake": False, "maxParticles": 4,
                "bursts": [{"time": 0, "count": 1}], "lifetime": [0.18, 0.18], "startSpeed": [0, 0],
                "startSize": [1.6, 1.6], "sizeOverLifetime": [0.6, 1.3], "startColour": [1, 0.95, 0.8, 0.9],
                "endColour": [1, 0.6, 0.2, 0], "shape": "Point", "blending": "Additive", "particleShape": "Soft"}]),
                obj("Ring", comps=[{
                    "type": "ParticleSystem", "duration": 0.4, "looping": False, "playOnAwake": False, "maxParticles": 4,
                    "bursts": [{"time": 0, "count": 1}], "lifetime": [0.3, 0.3], "startSpeed": [0, 0],
                    "startSize": [0.6, 0.6], "sizeOverLifetime": [1, 4], "startColour": [1, 0.85, 0.5, 0.9],
                    "endColour": [1, 0.5, 0.2, 0], "shape": "Point", "blending": "Additive", "particleShape": "Ring"}])]),
        obj("ThrowArc", comps=[{"type": "LineRenderer", "startWidth": 0.12, "endWidth": 0.07,
                                 "startColour": [0.45, 0.95, 1, 0.95], "endColour": [0.55, 1, 0.95, 0.55]}]),
        obj("ArcTarget", [4.5, 0.04, -3.0], [90, 0, 0], None, [
            {"type": "Billboard", "colour": [0.45, 0.95, 1, 0.95], "size": [1.3, 1.3], "shape": "Ring", "faceCamera": False}],
            [obj("Dot", [0, 0, -0.01], comps=[{"type": "Billboard", "colour": [0.45, 0.95, 1, 0.45], "size": [0.5, 0.5],
                                                "shape": "Circle", "faceCamera": False}])]),
        obj("Wisp", [-6.0, 1.7, 4.0], children=[
            mesh("Core", "sphere", [0, 0, 0], 0.24, [0.45, 0.9, 1, 1], emissive=[0.4, 0.85, 1, 0.7], cast=False),
            obj("Sparkle", comps=[{"type": "Billboard", "colour": [0.4, 0.85, 1, 0.45], "size": [0.7, 0.7], "shape": "Soft"}]),
            obj("Trail", comps=[{"type": "TrailRenderer", "time": 1.0, "startWidth": 0.34, "endWidth": 0.02,
                                  "startColour": [0.3, 0.8, 1, 0.95], "endColour": [0.5, 0.3, 1, 0.0],
                                  "minVertexDistance": 0.08}]),
        ]),
    ])


# Cameras --------------------------------------------------------------------------------------
def cameras():
    radius, height = 15.0, 12.5
    waypoints = []
    for i in range(8):
        a = math.radians(180 + i * 45)
        waypoints.append(r([math.sin(a) * radius, height + 0.8 * math.sin(2 * a), math.cos(a) * radius]))
    return obj("Cameras", children=[
        obj("Main Camera", [0, 12, -15], comps=[
            {"type": "Camera", "fieldOfView": 45, "clearColour": CLEAR, "farClip": 300},
            {"type": "CameraBrain", "defaultBlend": {"style": "EaseInOut", "seconds": 2.2}}]),
        obj("Arena Centre", [0, 0.4, 0.6]),
        obj("Orbit Track", comps=[{"type": "CameraTrack", "waypoints": waypoints, "looped": True}]),
        obj("Orbit Cart", comps=[{"type": "TrackCart", "track": "Cameras/Orbit Track", "speed": 1.4}]),
        obj("VCam Orbit", comps=[{"type": "VirtualCamera", "priority": 20, "body": "Follow", "follow": "Cameras/Orbit Cart",
                                  "followOffset": [0, 0, 0], "damping": [0, 0, 0], "aim": "LookAt",
                                  "lookAt": "Cameras/Arena Centre", "fieldOfView": 44}]),
        obj("VCam Hero", comps=[{"type": "VirtualCamera", "priority": 10, "body": "Follow", "follow": "Characters/Hero",
                                 "followOffset": [0, 9.0, -7.0], "damping": [0.35, 0.35, 0.35], "aim": "LookAt",
                                 "lookAt": "Characters/Hero", "lookAtOffset": [0, 0.9, 0], "aimDamping": 0.1,
                                 "fieldOfView": 46}]),
    ])


# HUD ------------------------------------------------------------------------------------------
def rt(anchor_min, anchor_max=None, pivot=None, size=(100, 100), pos=(0, 0)):
    c = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot is not None:
        c["pivot"] = list(pivot)
    return c


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def image(colour, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "colour": r(colour)}
    if not raycast:
        c["raycastTarget"] = False
    if sprite:
        c["sprite"] = {"texture": TEX + sprite}
    c.update(extra)
    return c


def fill_bar(name, amount, colour, inset):
    # Anchored to its share of the bar. The one bar that moves is a filled image, set up by
    # the director (scene data cannot name an image's type).
    return obj(name, comps=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [amount, 1],
                             "sizeDelta": [-2 * inset, -2 * inset], "anchoredPosition": [0, 0], "pivot": [0, 0.5]},
                            image(colour, fillAmount=amount)])


def panel_image(w, h, colour=PANEL, raycast=False):
    return image(colour, rounded(w, h, 16), raycast=raycast)


def text(s, size, colour=TEXT, align="MiddleCenter", font="fonts/Play-Bold.ttf"):
    return {"type": "Text", "text": s, "fontSize": size, "colour": r(colour), "alignment": align, "font": font,
            "raycastTarget": False, "wrap": False}


BEBAS = "fonts/BebasNeue-Regular.otf"


def label(name, s, size, rect, colour=TEXT, align="MiddleCenter", font="fonts/Play-Bold.ttf"):
    return obj(name, comps=[rect, text(s, size, colour, align, font)])


def player_panel():
    return obj("PlayerPanel", comps=[rt((0, 1), pivot=(0, 1), size=(330, 84), pos=(22, -18)), panel_image(330, 84)], children=[
        obj("Portrait", comps=[rt((0, 0.5), pivot=(0, 0.5), size=(62, 62), pos=(11, 0)), image(TEAL, "circle.png")], children=[
            obj("Rim", comps=[stretch(-3), image(GOLD, "ring.png")]),
            label("Level", "7", 34, stretch(), TEXT, font=BEBAS),
        ]),
        label("Name", "KAEL  \u00b7  BLADEDANCER", 19, rt((0, 1), pivot=(0, 1), size=(240, 26), pos=(86, -10)), TEXT, "MiddleLeft"),
        obj("HealthBack", comps=[rt((0, 0), pivot=(0, 0), size=(226, 16), pos=(86, 32)), image(BAR_BACK, rounded(226, 16, 8))], children=[
            fill_bar("HealthFill", 0.78, HP_GREEN, 3),
        ]),
        label("HealthValue", "78 / 100", 14, rt((0, 0), pivot=(0, 0), size=(226, 18), pos=(86, 10)), TEXT_DIM, "MiddleLeft",
              "fonts/Play-Regular.ttf"),
        obj("Coins", comps=[rt((1, 0), pivot=(1, 0), size=(110, 18), pos=(-18, 10))], children=[
            obj("Coin", comps=[rt((0, 0.5), pivot=(0, 0.5), size=(14, 14), pos=(30, 0)), image(GOLD, "circle.png")]),
            label("Amount", "1,250", 16, rt((0, 0), (1, 1), pivot=(0, 0.5), size=(-50, 0), pos=(50, 0)), GOLD, "MiddleLeft"),
        ]),
    ])


def wave_banner():
    return obj("WaveBanner", comps=[rt((0.5, 1), pivot=(0.5, 1), size=(280, 74), pos=(0, -16))], children=[
        # A soft drop shadow keeps the title readable over the sunlit floor.
        label("TitleShadow", "WAVE 3", 46, rt((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 48), pos=(2, -3)), [0.05, 0.07, 0.1, 0.55],
              font=BEBAS),
        label("Title", "WAVE 3", 46, rt((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 48), pos=(0, 0)), TEXT, font=BEBAS),
        obj("Pill", comps=[rt((0.5, 0), pivot=(0.5, 0), size=(170, 26), pos=(0, 0)), image([0.84, 0.29, 0.27, 0.92], rounded(170, 26, 13))],
            children=[label("Left", "3 FOES LEFT", 15, stretch(), TEXT)]),
    ])


def settings_panel():
    toggle = obj("TrailToggle", comps=[rt((0, 1), pivot=(0, 1), size=(220, 34), pos=(16, -14)),
                                       image([1, 1, 1, 0], raycast=True),
                                       {"type": "Toggle", "isOn": True, "targetGraphic": "HUD/Settings/TrailToggle/Box",
                                        "graphic": "HUD/Settings/TrailToggle/Box/Check",
                                        "onValueChangedCalls": [{"target": "Director", "component": "ShowcaseDirector",
                                                                 "operation": "SetTrail"}]}], children=[
        obj("Box", comps=[rt((0, 0.5), pivot=(0, 0.5), size=(30, 30), pos=(0, 0)), image([0.2, 0.27, 0.36, 1], rounded(30, 30, 8))], children=[
            obj("Check", comps=[stretch(6), image(GOLD, rounded(18, 18, 5))]),
        ]),
        label("Label", "Spirit trail", 17, rt((0, 0), (1, 1), pivot=(0, 0.5), size=(-44, 0), pos=(44, 0)), TEXT, "MiddleLeft"),
    ])
    slider = obj("GlowSlider", comps=[rt((0, 1), pivot=(0, 1), size=(220, 46), pos=(16, -54))], children=[
        label("Label", "Crystal glow", 15, rt((0, 1), (1, 1), pivot=(0, 1), size=(0, 18), pos=(0, 0)), TEXT_DIM, "MiddleLeft",
              "fonts/Play-Regular.ttf"),
        obj("Slider", comps=[rt((0, 0), (1, 0), pivot=(0.5, 0), size=(-12, 20), pos=(0, 0)), image([1, 1, 1, 0], raycast=True),
                             {"type": "Slider", "minValue": 0, "maxValue": 2.5, "value": 0.75,
                              "targetGraphic": "HUD/Settings/GlowSlider/Slider/Handle",
                              "fillRect": "HUD/Settings/GlowSlider/Slider/Track/Fill",
                              "handleRect": "HUD/Settings/GlowSlider/Slider/Handle",
                              "onValueChangedCalls": [{"target": "Director", "component": "ShowcaseDirector", "operation": "SetGlow"}]}],
            children=[
                obj("Track", comps=[{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 8]},
                                    image([0.2, 0.27, 0.36, 1], rounded(208, 8, 4))], children=[
                    obj("Fill", comps=[stretch(), image([0.45, 0.93, 1, 1])]),
                ]),
                obj("Handle", comps=[{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "sizeDelta": [22, 2]},
                                     image(TEXT, "circle.png")]),
            ]),
    ])
    return obj("Settings", comps=[rt((1, 1), pivot=(1, 1), size=(252, 112), pos=(-22, -18)), panel_image(252, 112)],
               children=[toggle, slider])


CARDS = [
    ("DASH", "2", [0.45, 0.93, 1, 1]),
    ("FIREBALL", "4", [1.0, 0.55, 0.25, 1]),
    ("SHIELD", "3", GOLD),
    ("CHAIN BOLT", "5", [0.68, 0.55, 1.0, 1]),
    ("HEAL", "3", HP_GREEN),
]


def cards():
    panels = []
    for i, (name, cost, colour) in enumerate(CARDS):
        panels.append(obj(f"Card{i + 1}", comps=[rt((0.5, 0.5), size=(112, 138)),
                                                  image([0.97, 0.94, 0.87, 1], rounded(112, 138, 14), raycast=True)], children=[
            obj("Band", comps=[rt((0, 1), (1, 1), pivot=(0.5, 1), size=(-12, 70), pos=(0, -6)), image(colour, rounded(100, 70, 10))], children=[
                obj("Icon", comps=[rt((0.5, 0.5), size=(42, 42)), image([1, 1, 1, 0.95], "circle.png")], children=[
                    obj("Inner", comps=[rt((0.5, 0.5), size=(30, 30)), image(colour, "circle.png")]),
                    obj("Gem", comps=[rt((0.5, 0.5), size=(14, 14)), image([1, 1, 1, 1], "circle.png")]),
                ]),
            ]),
            label("Name", name, 22, rt((0, 0), (1, 0), pivot=(0.5, 0), size=(-8, 26), pos=(0, 30)), [0.14, 0.16, 0.22, 1], font=BEBAS),
            obj("Cost", comps=[rt((0.5, 0), pivot=(0.5, 0), size=(44, 20), pos=(0, 9)), image([0.14, 0.16, 0.22, 1], rounded(44, 20, 10))],
                children=[label("Value", cost + " MP", 12, stretch(), TEXT)]),
        ]))
    return obj("Cards", comps=[rt((0.5, 0), pivot=(0.5, 0), size=(382, 150), pos=(0, 18)),
                               image([1, 1, 1, 0], raycast=True),
                               {"type": "ScrollSnap", "spacing": 14, "startingPanel": 1}], children=panels)


def strike_button():
    return obj("StrikeButton", comps=[rt((1, 0), pivot=(0.5, 0.5), size=(136, 136), pos=(-120, 118)),
                                      image(GOLD, "circle.png", raycast=True),
                                      {"type": "Button", "pressedColour": [0.8, 0.8, 0.8, 1],
                                       "onClickCalls": [{"target": "Director", "component": "ShowcaseDirector",
                                                         "operation": "Strike"}]}], children=[
        obj("Rim", comps=[stretch(-7), image([1, 0.92, 0.7, 0.85], "ring.png")]),
        label("Label", "STRIKE", 34, rt((0, 0), (1, 1), size=(0, 0), pos=(0, 0)), [0.14, 0.12, 0.16, 1], font=BEBAS),
    ])


def side_button(name, caption, pos, colour):
    return obj(name, comps=[rt((1, 0), pivot=(0.5, 0.5), size=(74, 74), pos=pos), image(PANEL, "circle.png", raycast=True),
                            {"type": "Button"}], children=[
        obj("Rim", comps=[stretch(-2), image(colour, "ring.png")]),
        label("Label", caption, 20, stretch(), colour, font=BEBAS),
    ])


def joystick():
    return obj("Joystick", comps=[rt((0, 0), pivot=(0, 0), size=(400, 330), pos=(0, 0)), image([1, 1, 1, 0], raycast=True),
                                  {"type": "Joystick", "background": "HUD/Joystick/Ring",
                                   "handle": "HUD/Joystick/Ring/Knob", "deadZone": 0.1}], children=[
        obj("Ring", comps=[rt((0, 0), size=(190, 190), pos=(160, 150)), image([0.09, 0.13, 0.19, 0.55], "circle.png")], children=[
            obj("Edge", comps=[stretch(), image([1, 1, 1, 0.75], "ring.png")]),
            obj("Knob", comps=[rt((0.5, 0.5), size=(84, 84)), image([0.97, 0.96, 0.92, 0.92], "circle.png")], children=[
                obj("Dot", comps=[rt((0.5, 0.5), size=(30, 30)), image(TEAL, "circle.png")]),
            ]),
        ]),
    ])


def hud():
    return obj("HUD", comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}, {"type": "RectTransform"}],
               children=[player_panel(), wave_banner(), settings_panel(), joystick(), cards(), strike_button(),
                         side_button("DashButton", "DASH", (-250, 64), [0.45, 0.93, 1, 1]),
                         side_button("SpellButton", "BOLT", (-226, 198), [0.68, 0.55, 1.0, 1])])


# Scene ----------------------------------------------------------------------------------------
def characters():
    return obj("Characters", children=[
        {"template": "showcase/hero.json", "name": "Hero", "position": [-0.45, 0, -0.75], "rotation": [0, 48, 0]},
        {"template": "showcase/foe.json", "name": "Brute", "position": [1.0, 0, 0.6], "rotation": [0, 220, 0],
         "scale": [1.2, 1.2, 1.2], "children": [health_bar(0.8, drained_by_director=True)]},
        {"template": "showcase/foe.json", "name": "Grunt", "position": [-4.6, 0, 3.2], "rotation": [0, 150, 0],
         "children": [health_bar(0.45)]},
        {"template": "showcase/foe.json", "name": "Raider", "position": [5.2, 0, 1.8], "rotation": [0, 235, 0],
         "children": [health_bar(0.65)]},
    ])


def scene():
    objects = [
        obj("Sun", None, [52, -38, 0], None, [{"type": "DirectionalLight", "colour": [1, 0.93, 0.82], "intensity": 1,
                                               "shadows": True, "shadowStrength": 0.8, "shadowDistance": 50}]),
        obj("Ambient", comps=[{"type": "AmbientLight", "skyColour": [0.56, 0.64, 0.8], "groundColour": [0.48, 0.4, 0.34],
                               "intensity": 1}]),
        arena(),
        brazier("BrazierWest", [-3.0, 0, 8.6]),
        brazier("BrazierEast", [3.0, 0, 8.6]),
        shrine([-6.4, 0, 5.6]),
        characters(),
        effects(),
        cameras(),
        hud(),
        obj("Director", comps=[{
            "type": "ShowcaseDirector",
            "cameras": ["Cameras/VCam Orbit", "Cameras/VCam Hero"], "cameraSeconds": 6,
            "hero": "Characters/Hero", "swordArm": "Characters/Hero/ArmR", "foe": "Characters/Brute",
            "burst": "Effects/HitBurst", "strikeSeconds": 2.5,
            "foeHealthFill": "Characters/Brute/HealthBar/Fill", "damagePerStrike": 0.2,
            "arc": "Effects/ThrowArc", "arcTarget": "Effects/ArcTarget", "arcTargetCentre": [4.2, 0.04, -3.4], "arcHeight": 2.6,
            "wisp": "Effects/Wisp", "wispCentre": [-6.4, 1.6, 5.6], "wispRadius": 1.7, "wispDegreesPerSecond": 110,
            "glow": "Shrine/Glow",
            "facingCamera": ["Characters/Brute/HealthBar", "Characters/Grunt/HealthBar", "Characters/Raider/HealthBar"],
            "joystick": "HUD/Joystick", "heroSpeed": 4.5, "arenaHalfSize": 9,
            "cards": "HUD/Cards"}]),
    ]
    return {"objects": objects}


def dumps(v, indent=0):
    # Short objects and lists on one line, the rest one member per line.
    flat = json.dumps(v, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [f"{pad}{json.dumps(k)}: {dumps(x, indent + 2)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


write("showcase/hero.json", hero())
write("showcase/foe.json", foe())
write("scenes/showcase.json", scene())
write_textures()
