// Node and size members in the automation dump.
#include "common/DumpHelpers.h"

#include "scene/Node.h"

// Writes a node or a size as a group of fields under one name. An unset node still gets its name,
// with plain text in place of the group, so whatever reads the dump must expect either form.
void dumpNode(pf::DumpFields& fields, const std::string& name, const pf::Node* node) {
    if (!node) {
        fields.set(name, "null");
        return;
    }
    pf::DumpFields& g = fields.group(name);
    g.set("picture", node->getDumpPicture());
    g.set("x", node->getPositionX());
    g.set("y", node->getPositionY());
    g.set("scaleX", node->getScaleX());
    g.set("scaleY", node->getScaleY());
    g.set("rotation", node->getRotation());
    // The cast makes the opacity go out as a whole number.
    g.set("opacity", static_cast<int>(node->getOpacity()));
    g.set("visible", node->isVisible());
    g.set("tag", node->getTag());
}

void dumpSize(pf::DumpFields& fields, const std::string& name, const pf::Size& size) {
    pf::DumpFields& g = fields.group(name);
    g.set("width", size.width);
    g.set("height", size.height);
}
