#pragma once
// The UI kinds a component is, found once per type: hit tests, draw passes and canvas-group
// walks ask this of every component of every element they pass, and a failed dynamic_cast costs
// a walk of the type's bases each time.
namespace eng {

class Component;
class Object;

enum UiKind : unsigned {
    kKindGroup = 1,
    kKindGraphic = 2,
    kKindInteractive = 4,
    kKindScrollSnap = 8,
    kKindRect = 16,
    kKindCanvas = 32,
};

unsigned uiKindsOf(const Component& c);
// Every kind among the object's components.
unsigned uiKindsOf(const Object& o);

}  // namespace eng
