#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// What a host hands over to be filed: a message, a document or a workbook, each kept in a file.
namespace vm::office {

/// The numbers that the save window and the filing know the three kinds by.
enum class SaveMode { Message = 0, Document = 1, Workbook = 2 };

struct ItemAttachment {
    /// As the sender gave it: it may hold folders, or nothing at all.
    QString fileName;
    QByteArray content;
};

/// An item to be filed. Everything it reads may throw `std::runtime_error` with a text for the user.
class OfficeItem {
public:
    virtual ~OfficeItem() = default;

    virtual SaveMode Mode() const = 0;
    /// The text that the save window starts its description with: a message's subject, a file's name.
    virtual QString Caption() const = 0;
    /// Of a message only; empty for files.
    virtual QString Body() const { return {}; }
    virtual std::vector<ItemAttachment> Attachments() const { return {}; }
    /// The document's author, where its file records one.
    virtual QString Author() const { return {}; }
    /// The whole item, as it is to be kept.
    virtual QByteArray Content() const = 0;
    /// The extension that a filed copy takes, with its dot.
    virtual QString Extension() const = 0;
};

/// Reads the file as an item of that kind. Throws `std::runtime_error` when it cannot.
std::unique_ptr<OfficeItem> OpenItem(const QString& path, SaveMode mode);

/// The author recorded in an office file of the open formats (word processing and spreadsheets alike); empty when
/// there is none or the file is of another kind.
QString AuthorOfFile(const QString& path);

}
