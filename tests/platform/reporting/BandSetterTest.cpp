/*
 * Compares rows that a BandSetter sets from an earlier row of the same markup with the same rows
 * laid out by a SetBand of their own. Each pair is painted twice, into an image and through a PDF
 * file that pdftoppm turns back into pixels, and must agree in height and in nearly all pixels.
 * Markup beyond plain cells must still come back with a document.
 */
#include "platform/reporting/SetBand.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vm::tests {
namespace {

// In twentieths of a point: 9000 are 450 points on the PDF page and 600 pixels at 96 to the inch.
constexpr int Width = 9000;

const QString Style = R"(td { padding: 4px 5px } th { padding: 5px; background-color: #1f4e79; color: #ffffff }
.line td { border-bottom: 1px solid #d9e0e7 } .section td { padding-top: 16px; font-size: 11pt; font-weight: bold }
.total td { background-color: #e6eef6; color: #1f4e79; font-weight: bold } .right { text-align: right })";

QImage Picture(const SetBand& band)
{
    // 1440 units and 96 pixels to the inch make 15 units a pixel; the floor of 1 keeps a band
    // lower than 15 units from giving a null image.
    QImage image(Width / 15, std::max(1, band.Height() / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / 15.0, 1 / 15.0);
    band.Paint(painter, {}, 0, band.Height());
    return image;
}

/// The band as a page in a PDF file shows it, where a text of one line is painted as it stands.
QImage PagePicture(const SetBand& band)
{
    const QTemporaryDir folder;
    {
        // Leaving the scope ends the painter and then the writer, which completes the file before
        // pdftoppm reads it.
        QPdfWriter writer(folder.filePath("band.pdf"));
        // At 1440 dots to the inch one dot is one unit of the band, so no scaling is needed here.
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QSizeF(Width / 20.0, std::max(1, band.Height()) / 20.0), QPageSize::Point));
        writer.setPageMargins({});
        QPainter painter(&writer);
        band.Paint(painter, {}, 0, band.Height());
    }
    QProcess::execute("pdftoppm",
                      {"-png", "-r", "96", "-singlefile", folder.filePath("band.pdf"), folder.filePath("band")});
    return QImage(folder.filePath("band.png")).convertToFormat(QImage::Format_RGB32);
}

/// The share of the pixels of two pictures that differ by more than the smoothing of an edge.
double Difference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) > 48;
        }
    }
    // If pdftoppm yields no picture, both images are null and of equal size, and 0 / 0 is not a
    // number, which fails EXPECT_LT rather than pass as equal.
    return static_cast<double>(differing) / (one.width() * one.height());
}

TEST(BandSetting, RowsOfOneMarkupAreSetAsTheirDocumentsSetThem)
{
    const QList<double> columns{30, 20, 50};
    // Pairs of rows of one markup: the second of each is set from the first.
    const QStringList rows{
        R"(<tr class="line"><td><b>Acme</b></td><td>York</td><td class="right">Pump &amp; hose</td></tr>)",
        R"(<tr class="line"><td><b>Brightwell &amp; Co</b></td><td>Leeds</td><td class="right">A description long
            enough to wrap onto a second line of its cell, with   runs of   blanks</td></tr>)",
        R"(<tr class="section"><td colspan="3">North &middot; <span style="color: #c00000">3</span></td></tr>)",
        R"(<tr class="section"><td colspan="3">South and a much longer name &middot; <span style="color: #c00000">12</span></td></tr>)",
        R"(<tr class="total"><td colspan="2">Total</td><td class="right">1<br>2</td></tr>)",
        R"(<tr class="total"><td colspan="2">All of them</td><td class="right">12,500.00<br>3</td></tr>)",
        R"(<tr><th>Account</th><th>Town</th><th>Telephone</th></tr>)",
        R"(<tr><th>Item</th><th>Where</th><th>Number</th></tr>)",
    };
    BandSetter setter(Style, Width);
    // One that only measures the rows, as the count of a report's pages does.
    BandSetter measurer(Style, Width);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(rows[index].toStdString());
        const auto set = setter.Set(rows[index], columns);
        const SetBand document(rows[index], columns, Style, Width);
        EXPECT_EQ(set->Height(), document.Height());
        EXPECT_EQ(measurer.Height(rows[index], columns), document.Height());
        EXPECT_LT(Difference(Picture(*set), Picture(document)), 0.002);
        EXPECT_LT(Difference(PagePicture(*set), PagePicture(document)), 0.002);
        // The odd rows follow one of their own markup, so a null document shows that they were
        // really set from it and did not match by being laid out anew.
        if (index % 2 == 1) {
            EXPECT_EQ(set->Document(), nullptr) << "set without a document";
        }
    }
}

TEST(BandSetting, MarkupBeyondTextInCellsKeepsToDocuments)
{
    const QList<double> columns{50, 50};
    for (const QString& html : {
             QString(R"(<tr><td><img src="x.png"></td><td>a</td></tr>)"),
             QString(R"(<tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>)"),
             QString(R"(<tr><td rowspan="2">a</td><td>b</td></tr>)"),
             QString(R"(<tr><td>a &unknown; b</td><td>c</td></tr>)"),
             QString(R"(<tr><td>a</td><td>b</td><td>c</td></tr>)"),
         }) {
        BandSetter setter(Style, Width);
        setter.Set(html, columns);
        // The first call gives the setter the markup to learn from; only the second could come
        // back without a document.
        EXPECT_NE(setter.Set(html, columns)->Document(), nullptr) << html.toStdString();
    }
}

}
}
