#include "platform/reporting/BandFlow.h"
#include "platform/reporting/SetBand.h"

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
                          .fields = {{.name = "Client Name", .size = 20},
                                     {.name = "Balance", .type = Currency},
                                     {.name = "Since", .type = Date},
                                     {.name = "Password", .size = 40, .secrecy = Secrecy::Password}}});
        m_db.CreateTable({.name = "Orders",
                          .fields = {{.name = "Client Name", .size = 20},
                                     {.name = "Line", .type = Integer},
                                     {.name = "Note", .type = Memo}},
                          .keyFieldCount = 2});
        m_db.Insert("Clients", {{1, Markup + "ash"}, {2, 20.2}, {3, QDate(1999, 12, 31)}, {4, "sesame"}});
        m_db.Insert("Orders", {{1, Markup + "ash"}, {2, 1}, {3, "{\\rtf1 it's <vmx>}"}});
        m_db.Insert("Orders", {{1, Markup + "ash"}, {2, 2}});
    }

    /// What a value holds that must never reach a band's HTML as markup. A layout that names it may write it itself.
    static inline const QString Markup = "<vmx>";

    /// Reads the layout, checks it against the database, and fills a bounded number of its bands. Unless the layout
    /// writes the markup itself, no band may show it.
    void Print(const QByteArray& contents) const
    {
        const ReportLayout layout = ReadLayout("Fuzz.rpt", [&](const QString&) { return std::optional(contents); });
        const bool writesMarkup = contents.contains("vmx");
        const auto check = [&](const QString& html) {
            if (!writesMarkup && html.contains(Markup))
                qFatal("Broken: a value shows as markup in %s", qPrintable(html));
        };
        // Every band is set twice, so that the second is set from the first where its markup allows. A list's columns
        // are fitted to its figures, as a report fits them.
        BandSetter setter(layout.style, 9000);
        BandFlow flow(m_db, layout, {.folder = m_folder.path(), .layoutFile = "Fuzz.rpt", .user = "ann"},
                      [&](const QStringList& samples, const QList<double>& columns) {
                          for (const QString& sample : samples)
                              check(sample);
                          return setter.FitFigures(samples, columns);
                      });
        for (int band = 0; band < 50; ++band) {
            const std::optional<FilledBand> filled = flow.Next();
            if (!filled)
                break;
            check(filled->html);
            for (int time = 0; time < 2; ++time)
                setter.Set(filled->html, filled->columns)->Height();
            for (const Band* pageBand : {&layout.pageHeader, &layout.pageFooter})
                check(flow.PageBand(*pageBand, *filled->mainRow, band + 1, 50));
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

/// Reads any bytes as a layout file, which is also the file that it may include. A fault must be a refusal, and every
/// value must be escaped.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    Database::SetDurable(false);
    static const Shop shop;

    const QByteArray contents(data, static_cast<qsizetype>(size));
    try {
        shop.Print(contents);
    } catch (const DatabaseError&) {
    }
    return 0;
}
