// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One web album template: a folder holding a ".neotmpl" XML file plus the style sheets and
// graphics its pages refer to. The header data (name, creator, pictures, description) is read
// at construction; the parsed document stays open for the template's whole life because the
// generator reads the page definitions from it.
//
// Document shape: the XML declaration is the first top-level node and the template element the
// second; a file holding the template element alone is an "Invalid Template" (listed, but it has
// no page definitions). Comments and processing instructions count only at the top level;
// inside the template element they are dropped so that template authors may comment freely.
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

namespace quillo {

// The text of a template node: a text or CDATA node gives its content; an element gives the
// content of its single text or CDATA child (empty without children). Anything else throws
// Exception naming the element. Bytes are UTF-8.
QString TemplateNodeText(const pugi::xml_node& node);

// Integer attribute of a page definition, Default when absent; a value that is not a decimal
// integer throws Exception.
int TemplateIntAttribute(const pugi::xml_node& node, const char* name, int Default);

class TTemplate {
public:
    // Parses FileName. A file that is not well-formed XML, or whose template element has no
    // readable description, throws Exception with the reader's message; so do a file that is
    // not a regular file (a FIFO is never waited on), cannot be read (the system's reason) or is
    // larger than MaxTemplateFileBytes, and a second top-level node that is no element (a
    // document type declaration: entities are not supported).
    explicit TTemplate(const QString& fileName);
    static constexpr qint64 MaxTemplateFileBytes = qint64(16) << 20;
    TTemplate(const TTemplate&) = delete;
    TTemplate& operator=(const TTemplate&) = delete;

    QString FileName;
    QString Name;
    QString Folder; // ends with '/'
    QString Creator;
    QString CreatorLogo;  // Folder + the attribute's value
    QString PreviewImage; // Folder + the attribute's value
    QString CreatorURL;
    QStringList Description;
    std::unique_ptr<pugi::xml_document> Document;

    // The template element (second top-level node), or a null node for an invalid template.
    pugi::xml_node TemplateElement() const;
    bool IsValid() const { return !TemplateElement().empty(); }

private:
    bool LoadDocument();
};

} // namespace quillo
