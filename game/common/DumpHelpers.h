// Writing a scene's members into the automation dump: one table per scene of names and how each is read, in dump order.
#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "base/DumpFields.h"
#include "base/Geometry.h"

namespace pf {
class Node;
}

// A node member as a group of its picture, position, scale, rotation, opacity, visibility and tag;
// the text "null" when the member is not set.
void dumpNode(pf::DumpFields& fields, const std::string& name, const pf::Node* node);
// A width-and-height member as a group {width, height}.
void dumpSize(pf::DumpFields& fields, const std::string& name, const pf::Size& size);

// A member as it stands: a node as dumpNode writes it, a size as dumpSize does, a flag or a number as itself.
inline void dumpValue(pf::DumpFields& fields, const char* name, const pf::Node* node) { dumpNode(fields, name, node); }
inline void dumpValue(pf::DumpFields& fields, const char* name, const pf::Size& size) { dumpSize(fields, name, size); }
inline void dumpValue(pf::DumpFields& fields, const char* name, bool value) { fields.set(name, value); }
inline void dumpValue(pf::DumpFields& fields, const char* name, int value) { fields.set(name, value); }
inline void dumpValue(pf::DumpFields& fields, const char* name, float value) { fields.set(name, value); }

// One row of a scene's dump table: a field's name and how it is read from the scene. A scene's rows,
// in the order of its documents, are both what its dump shows and in which order.
template<class Scene>
struct DumpRow {
    const char* name = nullptr;
    void (*write)(pf::DumpFields& fields, const char* name, const Scene& scene);
};

// The row reading a member of the scene as it stands: a data member (the scene's, its base's or a
// class-wide one) or an accessor.
template<class Scene, auto Member>
void dumpMember(pf::DumpFields& fields, const char* name, const Scene& scene) {
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>)
        dumpValue(fields, name, (scene.*Member)());
    else if constexpr (std::is_member_pointer_v<decltype(Member)>)
        dumpValue(fields, name, scene.*Member);
    else
        dumpValue(fields, name, *Member);
}

// The row reading a text label member as its text (empty when it is not set).
template<class Scene, auto Member>
void dumpLabelText(pf::DumpFields& fields, const char* name, const Scene& scene) {
    const auto* label = scene.*Member;
    fields.set(name, label ? label->getString() : std::string());
}

// Writes the rows, in their order.
template<class Scene, size_t N>
void dumpRows(pf::DumpFields& fields, const Scene& scene, const DumpRow<Scene> (&rows)[N]) {
    for (const DumpRow<Scene>& row : rows) row.write(fields, row.name, scene);
}
