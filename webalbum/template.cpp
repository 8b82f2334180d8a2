// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/template.h"

#include "base/exception.h"
#include "base/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace quillo {

namespace {

// Reads a template's XML file into a document that stays in memory, and fills the header fields
// from it. The constructor calls LoadDocument, which opens, limits, parses and checks the file,
// strips comments inside the template element and then copies attributes and description.
// TemplateNodeText and TemplateIntAttribute read single values from nodes and throw on malformed
// ones. The options keep the declaration, comments, processing instructions and document type as
// nodes, because TemplateElement finds the element by its position.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration |
                                  pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// Only marked for the translation files here; the constructor translates it at run time under the
// same "Template" context.
const char* const InvalidTemplate = QT_TRANSLATE_NOOP("Template", "Invalid Template");

QString fromXml(const char* text) {
    return QString::fromUtf8(text);
}

// Removes comments and processing instructions below the top level.
void stripInnerNoise(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        // Taken before the removal, since a removed node can no longer be asked for its sibling.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_comment || child.type() == pugi::node_pi)
            node.remove_child(child);
        else if (child.type() == pugi::node_element)
            stripInnerNoise(child);
        child = next;
    }
}

QString lineColumn(const QByteArray& bytes, qsizetype offset) {
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QCoreApplication::translate("Template", "line %1, column %2").arg(line).arg(column);
}

// What a top-level node that is not an element is, for the message that says so.
QString nodeKind(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_doctype:
        return QCoreApplication::translate(
            "Template", "a document type declaration (entity declarations and references "
                        "are not supported)");
    case pugi::node_comment:
        return QCoreApplication::translate("Template", "a comment");
    case pugi::node_pi:
    case pugi::node_declaration:
        return QCoreApplication::translate("Template", "a processing instruction");
    default:
        return QCoreApplication::translate("Template", "text");
    }
}

} // namespace

QString TemplateNodeText(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return fromXml(node.value());
    case pugi::node_element: {
        const pugi::xml_node child = node.first_child();
        if (!child) return QString();
        // The parser drops text made only of white space, so a CDATA section on its own indented
        // line is still a single child. Text split by a removed comment remains two nodes and is
        // refused.
        if (!child.next_sibling() &&
            (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata))
            return fromXml(child.value());
        break;
    }
    default:
        break;
    }
    throw Exception(
        QCoreApplication::translate(
            "Template", "The template element \"%1\" must hold a single text or CDATA section.")
            .arg(fromXml(node.name())));
}

int TemplateIntAttribute(const pugi::xml_node& node, const char* name, int Default) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return Default;
    // An attribute that is present but empty throws rather than giving Default. " 12 " gives 12,
    // while "12px" and "0x10" throw; the message shows the text as written.
    const QString text = fromXml(attribute.value());
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Exception(
            QCoreApplication::translate("Template", "'%1' is not a valid integer value").arg(text));
    return value;
}

TTemplate::TTemplate(const QString& fileName)
    : FileName(fileName), Folder(QFileInfo(fileName).absolutePath() + QLatin1Char('/')),
      Document(std::make_unique<pugi::xml_document>()) {
    // False comes back only when there is no second top-level node; other failures throw out of
    // the constructor. The placeholders let the template be listed by a readable name.
    if (!LoadDocument()) {
        const QString invalid = QCoreApplication::translate("Template", InvalidTemplate);
        Name = Creator = PreviewImage = CreatorLogo = CreatorURL = invalid;
        Description = QStringList{invalid};
    }
}

// Goes by position, not by name: a comment between the declaration and the element becomes the
// second node, and LoadDocument refuses the file.
pugi::xml_node TTemplate::TemplateElement() const {
    const pugi::xml_node first = Document->first_child();
    return first ? first.next_sibling() : pugi::xml_node();
}

bool TTemplate::LoadDocument() {
    QFile file;
    QString why;
    if (OpenRegularFile(file, FileName, &why) != TRegularOpen::Opened)
        throw Exception(QCoreApplication::translate("Template", "Cannot open file \"%1\". %2")
                            .arg(FileName, why));
    if (file.size() > MaxTemplateFileBytes)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template file \"%1\" is too large (%2 bytes; at most "
                                        "%3 MB).")
                            .arg(FileName)
                            .arg(file.size())
                            .arg(MaxTemplateFileBytes >> 20));
    // Asks for one byte more than the limit, so a file that has grown since the size check is
    // noticed instead of being parsed cut off.
    const QByteArray bytes = file.read(MaxTemplateFileBytes + 1);
    if (bytes.size() > MaxTemplateFileBytes || file.error() != QFileDevice::NoError)
        throw Exception(QCoreApplication::translate("Template", "Cannot read file \"%1\". %2")
                            .arg(FileName, file.errorString()));
    file.close();
    // load_buffer parses its own copy, so the document does not depend on bytes after this method
    // returns, and bytes is still unaltered when lineColumn counts through it.
    const pugi::xml_parse_result result =
        Document->load_buffer(bytes.constData(), size_t(bytes.size()), ParseOptions);
    if (!result)
        throw Exception(QStringLiteral("%1\n%2 (%3)")
                            .arg(fromXml(result.description()), FileName,
                                 lineColumn(bytes, qsizetype(result.offset))));

    const pugi::xml_node element = TemplateElement();
    if (!element) return false;
    if (element.type() != pugi::node_element)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template \"%1\" has %2 where the template element "
                                        "should follow the XML declaration.")
                            .arg(FileName, nodeKind(element)));
    // Must come before the description is read: a comment at the start of the element would
    // otherwise be its first child.
    stripInnerNoise(element);

    auto read = [&element](const char* name, QString& field) {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (attribute) field = fromXml(attribute.value());
    };
    read("Name", Name);
    read("Creator", Creator);
    read("PreviewImage", PreviewImage);
    // Tests the attribute, not the text, so a template without a preview keeps an empty path
    // instead of the bare folder.
    if (element.attribute("PreviewImage")) PreviewImage = Folder + PreviewImage;
    read("CreatorLogo", CreatorLogo);
    if (element.attribute("CreatorLogo")) CreatorLogo = Folder + CreatorLogo;
    // Both spellings of the creator's address are in use; the exact "CreatorURL" wins.
    read("CreatorUrl", CreatorURL);
    read("CreatorURL", CreatorURL);

    // The first child serves as the description whatever its name, so page definitions have to
    // follow it.
    const pugi::xml_node description = element.first_child();
    if (!description)
        throw Exception(
            QCoreApplication::translate("Template", "The template \"%1\" has no description.")
                .arg(FileName));
    // The whole text becomes one list entry, even when it spans several lines.
    Description = QStringList{TemplateNodeText(description)};
    return true;
}

} // namespace quillo
