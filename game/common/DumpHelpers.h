// Writing a scene's node members into the automation dump: picture, place, scale, visibility, tag.
#pragma once
#include <string>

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
