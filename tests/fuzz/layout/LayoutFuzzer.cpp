#include "platform/reporting/BandFlow.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace vm;

/// A client with two orders, for the layout to print.
class Shop {
public:
    Shop()
    {
        using enum FieldType;
        m_db.CreateTable({.name = "Clients",
                          .fields = {{.name = "Client Name", .size = 12},
                                     {.name = "Balance", .type = Currency},
                                     {.name = "Since", .type = Date},
                                     {.name = "Password", .size = 40, .secrecy = Secrecy::Password}}});
        m_db.CreateTable({.name = "Orders",
                          .fields = {{.name = "Client Name", .size = 12},
                                     {.name = "Line", .type = Integer},
                                     {.name = "Note", .type = Memo}},
                          .keyFieldCount = 2});
        m_db.Insert("Clients", {{1, "ash"}, {2, 20.2}, {3, QDate(1999, 12, 31)}, {4, "sesame"}});
        m_db.Insert("Orders", {{1, "ash"}, {2, 1}, {3, "{\\rtf1 it's}"}});
        m_db.Insert("Orders", {{1, "ash"}, {2, 2}});
    }

    /// Reads the layout, checks it against the database, and fills a bounded number of its bands.
    void Print(const LayoutFiles& files) const
    {
        const ReportLayout layout = ReadLayout("Fuzz.rpt", files);
        BandFlow flow(m_db, layout, {.folder = m_folder.path(), .layoutFile = "Fuzz.rpt", .user = "ann"});
        for (int band = 0; band < 50; ++band) {
            const std::optional<FilledBand> filled = flow.Next();
            if (!filled)
                break;
            for (const Band* pageBand : {&layout.pageHeader, &layout.pageFooter})
                flow.PageBand(*pageBand, filled->mainRow, band + 1, 50);
        }
    }

private:
    QTemporaryDir m_folder;
    Database m_db = Database::Create(m_folder.filePath("Fuzz.mdb"));
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(*argc, *argv);
    return 0;
}

/// Reads any bytes as a layout file, which is also the file that it may include. A fault must be a refusal.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    Database::SetDurable(false);
    static const Shop shop;

    const QByteArray contents(data, static_cast<qsizetype>(size));
    try {
        shop.Print([&](const QString&) { return std::optional(contents); });
    } catch (const DatabaseError&) {
    }
    return 0;
}
