/*
 * Turns the XML text of a form description into a tree of InterfaceElement objects with normalised
 * attributes. Load keeps the text and parses it into doc; Parse then lets ParseTree read doc and
 * hands the tree to GenerateForms. ParseTree finds the Form and passes its size to XmlRenderer
 * before it descends, because ParseAttribute scales font-max by that size. ParseChildren and
 * ParseNode call each other once per level, and each element joins treeInList before its children
 * do. Fail words a problem with the node's path and its place in the kept text.
 */
#include "forms/interface_parser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/form_error.h"
#include "forms/form_values.h"
#include "forms/ozpng_loader.h"
#include "forms/xml_renderer.h"
#include "platform/render/screen.h"

namespace trio {
namespace {

// Deeper descriptions are refused rather than walked to the end of the stack.
constexpr int kMaxDepth = 64;

// Line and column (from 1) of a byte offset of the text.
std::string Place(std::string_view text, std::ptrdiff_t offset) {
    // pugixml gives -1 for a node without a known offset; the empty result makes Fail leave the
    // place out.
    if (offset < 0 || static_cast<std::size_t>(offset) > text.size()) {
        return "";
    }
    const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const auto column =
        before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "Form/Layer/Row[2]/btnPlay": each element by its name, or by its tag and its place among its
// parent's elements.
std::string NodePath(const pugi::xml_node& node) {
    std::string path;
    // Climbs from the node to the document, putting each segment in front of those already found.
    for (pugi::xml_node at = node; at && at.type() != pugi::node_document; at = at.parent()) {
        std::string segment;
        if (at.type() != pugi::node_element) {
            // A Form is shown by its tag even though it has a name, so paths start with "Form"
            // whatever the screen is called.
            segment = at.type() == pugi::node_comment ? "comment" : "text";
        } else if (const auto name = at.attribute("name"); name && std::strcmp(at.name(), "Form")) {
            segment = name.value();
        } else {
            // Elements of any tag count, comments do not: an unnamed Row after a Layer, a comment
            // and another Row is "Row[3]".
            int place = 1;
            for (auto sibling = at.previous_sibling(); sibling;
                 sibling = sibling.previous_sibling()) {
                place += sibling.type() == pugi::node_element ? 1 : 0;
            }
            segment = at.name() + (at.parent().type() == pugi::node_document
                                       ? std::string()
                                       : "[" + std::to_string(place) + "]");
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

// The first Form element in document order, or the first element nested deeper than kMaxDepth
// on the way to it. Walked without recursion, however deep the text nests.
pugi::xml_node FirstFormOrTooDeep(const pugi::xml_node& top) {
    // The depth is that of `at`, with the children of `top` at 1.
    pugi::xml_node at = top.first_child();
    int depth = 1;
    while (at) {
        if (at.type() == pugi::node_element) {
            // Both outcomes return through here, so the caller has to check the tag to tell a Form
            // from an element that is too deep.
            if (std::strcmp(at.name(), "Form") == 0 || depth > kMaxDepth) {
                return at;
            }
            if (at.first_child()) {
                at = at.first_child();
                ++depth;
                continue;
            }
        }
        // With no sibling left the walk climbs until an ancestor has one; depth 0 means it is back
        // at `top` and everything has been visited.
        while (!at.next_sibling()) {
            at = at.parent();
            if (--depth == 0) {
                return {};
            }
        }
        at = at.next_sibling();
    }
    return {};
}

}  // namespace

void InterfaceParser::Load(std::string_view xml, std::string resourcePath) {
    // Kept because the offsets in later errors are resolved against it. Comments are parsed too,
    // although they build nothing, since they count in the shares of rows and columns.
    text = std::string(xml);
    resource = std::move(resourcePath);
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
    if (!result) {
        throw FormError(resource, Place(text, result.offset), result.description());
    }
}

FormBuild InterfaceParser::Parse(platform::GameObject& canvas) {
    Tree tree = ParseTree();
    return GenerateForms(tree.className, *tree.root, tree.width, tree.height, canvas);
}

// The pointers put in treeInList are borrowed from the returned Tree and last only as long as its
// root does.
InterfaceParser::Tree InterfaceParser::ParseTree() {
    treeInList.clear();
    const pugi::xml_node form = FirstFormOrTooDeep(doc);
    if (!form) {
        throw FormError(resource, "Form", "the description has no Form element");
    }
    if (std::strcmp(form.name(), "Form") != 0) {
        Fail(form, "elements are nested more than " + std::to_string(kMaxDepth) +
                       " deep before the Form");
    }
    const pugi::xml_attribute name = form.attribute("name");
    if (!name) {
        Fail(form, "the Form has no name");
    }
    Tree tree;
    tree.className = std::string("Forms.") + name.value();
    // Only the size is read here, as plain numbers; a width or height the Form leaves out stays 0
    // in the tree.
    for (const pugi::xml_attribute attr : form.attributes()) {
        const bool isWidth = std::strcmp(attr.name(), "width") == 0;
        if (!isWidth && std::strcmp(attr.name(), "height") != 0) {
            continue;
        }
        const auto value = ParseFormNumber(attr.value());
        if (!value) {
            Fail(form, std::string("the ") + attr.name() + " " + attr.value() + " is no number");
        }
        if (isWidth) {
            XmlRenderer::SetRequiredReferenceWidth(*value);
            tree.width = *value;
        } else {
            XmlRenderer::SetRequiredReferenceHeight(*value);
            tree.height = *value;
        }
    }
    // The root carries its tag alone: the Form's name and size travel in the Tree, not as
    // attributes.
    tree.root = std::make_unique<InterfaceElement>(form.name());
    treeInList.push_back(tree.root.get());
    ParseChildren(form, *tree.root, tree.width, tree.height, 1);
    return tree;
}

void InterfaceParser::ParseChildren(const pugi::xml_node& node, InterfaceElement& parent,
                                    float width, float height, int depth) {
    // The Form counts as the first level and the check comes before any child is looked at. So 63
    // levels below the Form pass, and an element on the 64th is refused even when it is empty.
    if (depth > kMaxDepth) {
        Fail(node, "elements are nested more than " + std::to_string(kMaxDepth) + " deep");
    }
    for (const pugi::xml_node child : node.children()) {
        ParseNode(child, parent, width, height, depth);
    }
}

void InterfaceParser::ParseNode(const pugi::xml_node& node, InterfaceElement& parent, float width,
                                float height, int depth) {
    if (node.type() == pugi::node_comment) {
        return;
    }
    // Under pugixml's default options whitespace between elements makes no node, so indentation
    // passes while real text ends up here.
    if (node.type() != pugi::node_element) {
        Fail(node, "only elements and comments may stand here");
    }
    auto element = std::make_unique<InterfaceElement>(&parent, node.name());
    for (const pugi::xml_attribute attr : node.attributes()) {
        ParseAttribute(attr, node, *element);
    }
    const std::string& tag = element->Tag;
    const bool isRow = tag == "Row";
    const bool isCol = tag == "Col";
    if (isRow || isCol) {
        // Comments count as siblings here: they keep a row's share for a later one.
        const float siblings =
            static_cast<float>(std::distance(node.parent().begin(), node.parent().end()));
        const char* along = isRow ? "height" : "width";
        const char* across = isRow ? "width" : "height";
        // The share is filled in only when the description gave no size in this direction. Two
        // Rows and two comments under one Layer make four siblings, so each Row without a height
        // gets 1 / 4 = 0.25 of it.
        if (!element->ContainsAttribute(along)) {
            element->SetAttribute(along, 1 / siblings);
            element->SetAttribute(isRow ? "relativeHeight" : "relativeWidth", true);
        }
        // The other direction is set to the parent's full size whatever the description wrote.
        element->SetAttribute(across, 1.0f);
        element->SetAttribute(isRow ? "relativeWidth" : "relativeHeight", true);
    } else if (tag == "Layer") {
        element->SetAttribute("width", 1.0f);
        element->SetAttribute("height", 1.0f);
        element->SetAttribute("relativeWidth", true);
        element->SetAttribute("relativeHeight", true);
    }
    // The reference is taken before the move empties `element`; the object itself stays where it
    // is. Listing it ahead of its children is what keeps treeInList in pre-order.
    InterfaceElement& kept = *element;
    treeInList.push_back(&kept);
    parent.AddChild(std::move(element));
    ParseChildren(node, kept, width, height, depth + 1);
}

void InterfaceParser::ParseAttribute(const pugi::xml_attribute& attr, const pugi::xml_node& node,
                                     InterfaceElement& element) {
    const std::string key = attr.name();
    const std::string_view value = attr.value();
    if (key == "width" || key == "height") {
        // "50%" is stored as 0.5 together with the relative flag, "50" as 50 without a flag.
        const bool relative = value.ends_with('%');
        const auto number = ParseFormNumber(relative ? value.substr(0, value.size() - 1) : value);
        if (!number) {
            Fail(node, "the " + key + " " + std::string(value) + " is no number");
        }
        if (relative) {
            element.SetAttribute(key == "width" ? "relativeWidth" : "relativeHeight", true);
        }
        element.SetAttribute(key, *number / (relative ? 100.0f : 1.0f));
    } else if (key == "sprite") {
        element.SetAttribute(key, std::string(value));
        // Only the exact text "false" keeps the sprite's own size out; an absent attribute reads
        // as empty and so the size is loaded.
        if (std::string_view(node.attribute("useNativeSize").value()) == "false") {
            return;
        }
        // "icons/12" means number 12 of the layout "icons"; parts after the second are ignored.
        const std::vector<std::string> parts = SplitAll(value, '/');
        const auto index = parts.size() > 1 ? ParseFormInteger(parts[1]) : std::nullopt;
        if (!index) {
            Fail(node, "the sprite " + std::string(value) + " has no number");
        }
        // The last argument tells the log which description and element asked. A number the layout
        // lacks does not throw here but gives -1 x -1.
        const platform::Vec2 size =
            OZPNGLoader::LoadOriginalSize(parts[0], *index, resource + ": " + NodePath(node));
        element.SetAttribute("width", size.x);
        element.SetAttribute("height", size.y);
    } else if (key == "font-max") {
        const auto points = ParseFormInteger(value);
        if (!points) {
            Fail(node, "the font-max " + std::string(value) + " is no integer");
        }
        // Written in reference pixels, kept in the screen's pixels: by the width, unless the
        // screen is wider than the description's shape, where the boxes grow with the height
        // only and a ceiling grown with the width would leave texts too large beside them.
        const float byWidth =
            static_cast<float>(platform::Screen::width()) / XmlRenderer::RequiredReferenceWidth();
        // A form that declares no height has no ratio of its own to offer, so the width's ratio
        // serves for both.
        const float referenceHeight = XmlRenderer::RequiredReferenceHeight();
        const float byHeight =
            referenceHeight > 0 ? static_cast<float>(platform::Screen::height()) / referenceHeight
                                : byWidth;
        // With a reference of 800 x 600 on a 1600 x 900 screen the ratios are 2 and 1.5, so a
        // font-max of 21 becomes 31.5 and is stored as the text "31".
        const float scaled = std::min(byWidth, byHeight) * static_cast<float>(*points);
        // A reference width of 0 makes byWidth infinite. It is tested by itself because std::min
        // would pick a finite byHeight and hide that. The limit is the largest float below 2^31,
        // so the cast to a 32-bit integer further down stays in range.
        if (!std::isfinite(byWidth) || !std::isfinite(scaled) ||
            std::fabs(scaled) >= 2147483520.0f) {
            Fail(node, "the font-max cannot be scaled without the form's width");
        }
        element.SetAttribute(key, std::to_string(static_cast<std::int32_t>(std::trunc(scaled))));
    } else if (key == "name" || key == "font" || key == "font-size" || key == "font-min" ||
               key == "best-fit" || key == "text" || key == "text-aligment" || key == "color" ||
               key == "material" || key == "image-type" || key == "onClick" ||
               key == "components" || key == "sortingOrder" || key == "aspectRatioFitter" ||
               key == "aligment" || key == "margin-top") {
        // These are kept as written for the generation step. A key that matches no branch is
        // dropped without an error.
        element.SetAttribute(key, std::string(value));
    }
}

// Works only after Load, since the node's offset is looked up in `text`; without a known place the
// error names the path alone.
void InterfaceParser::Fail(const pugi::xml_node& node, std::string_view problem) const {
    const std::string place = Place(text, node.offset_debug());
    throw FormError(resource, NodePath(node) + (place.empty() ? "" : " (" + place + ")"), problem);
}

}  // namespace trio
