/*
 * Shows a source's pages one at a time in a modal window, from which they can also be printed.
 * Buttons, keys, zoom, resizing and the counting timer all enter the source through `Guarded`,
 * which holds the first exception and closes the window, so that `Run` can throw it to the caller.
 * `GoTo` changes the page and `Render` paints it at the current zoom. The page count comes from
 * whichever is first: the source's own count, the timer's counting, or reaching the last page.
 */
#include "platform/printing/Preview.h"

#include "platform/widgets/Layouts.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Presses.h"
#include "platform/widgets/Progress.h"
#include "platform/widgets/Tag.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace vm::inline printing {
namespace {

// In pixels, on each side of the page. The label's margin and the room in `PixelsPerTwip` must
// both use it, or a page fitted to the width would be wider than the view.
constexpr int Surround = 16;
/// Zoom entries hold a percentage, or one of these.
enum Fit { FitWidth = -1, FitPage = -2 };

class Preview : public QDialog {
public:
    explicit Preview(PageSource& source) : m_source(source)
    {
        setObjectName("PrintPreview");
        setWindowTitle(source.Title());
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        SetUpZoom();
        SetUpView();

        m_first = Step("FirstPage", "go-first", "First page", QKeySequence::MoveToStartOfDocument, [] { return 0; });
        m_previous =
            Step("PreviousPage", "go-previous", "Previous page", Qt::Key_PageUp, [this] { return m_page - 1; });
        // The target is not checked here: `GoTo` enables this button only where `HasPage` has
        // confirmed the next page, as `PaintPage` requires.
        m_next = Step("NextPage", "go-next", "Next page", Qt::Key_PageDown, [this] { return m_page + 1; });
        m_last = Step("LastPage", "go-last", "Last page", QKeySequence::MoveToEndOfDocument, [this] { return Last(); });
        auto* print = Button("Print", [this] { TryPrinting([this] { PrintPages(m_source); }); });
        auto* close = Button("Close", [this] { reject(); });
        Column{Commands{m_first, m_previous, m_position, m_next, m_last, m_zoom, Stretch(), print, close}, Grow(m_view)}
            .Fill(*this);

        resize(QSize(900, 900).boundedTo(screen()->availableSize() * 0.9));
        m_view->setFocus();
    }

    void Run()
    {
        // Before the window shows, this sets the page and the buttons but paints nothing. With -1,
        // for a source without pages, the position stays blank and all four step buttons are
        // disabled.
        Guarded(&PressGuard::Run, [this] { GoTo(m_source.HasPage(0) ? 0 : -1); });
        // The pages are counted once the first has been shown, a few at a time between the user's steps.
        m_counting.setInterval(0);
        connect(&m_counting, &QTimer::timeout, this, [this] { Guarded(&PressGuard::Run, [this] { CountOn(); }); });
        m_counting.start();
        // An error from the first page has come before there is a window to close, so the window
        // is not opened at all.
        if (!m_error)
            RunModal(*this);
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    void SetUpZoom()
    {
        m_zoom->addItem("Page Width", FitWidth);
        m_zoom->addItem("Whole Page", FitPage);
        for (const int percent : {50, 75, 100, 150, 200, 300})
            m_zoom->addItem(QString("%1%").arg(percent), percent);
        m_zoom->setToolTip("Zoom");
        // Connected after the entries are added, for the first one added becomes current and would
        // call `Render` during construction.
        connect(m_zoom, &QComboBox::currentIndexChanged, this,
                [this] { Guarded(&PressGuard::Run, [this] { Render(); }); });
    }

    void SetUpView()
    {
        m_view->setWidget(m_paper);
        m_view->setAlignment(Qt::AlignCenter);
        m_view->setBackgroundRole(QPalette::Dark);
        // A bar that came and went would change the width that the page is fitted to.
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_paper->setAutoFillBackground(false);
        m_paper->setMargin(Surround);
        m_view->viewport()->installEventFilter(this);
        m_position->setAlignment(Qt::AlignCenter);
        m_position->setMinimumWidth(fontMetrics().horizontalAdvance("Page 000 of 000"));
    }

    QToolButton* Step(const QString& name, const QString& icon, const QString& toolTip, const QKeySequence& key,
                      std::function<int()> target)
    {
        auto* button = Named(new QToolButton, name);
        button->setIcon(Icon(icon));
        button->setText(toolTip);
        button->setToolTip(toolTip);
        button->setAutoRaise(true);
        // The key goes through the button's click, so it does nothing while the button is
        // disabled.
        connect(new QShortcut(key, this), &QShortcut::activated, button, &QToolButton::click);
        // The target is worked out inside the guard, at the press, since `Last` enters the source
        // and may throw.
        connect(button, &QToolButton::clicked, this,
                [this, target] { Guarded(&PressGuard::Press, [&] { GoTo(target()); }); });
        return button;
    }

    QPushButton* Button(const QString& name, const std::function<void()>& action)
    {
        auto* button = Named(new QPushButton(StandardIcon(name), '&' + name), name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { Guarded(&PressGuard::Press, action); });
        return button;
    }

    /// Keeps the source from being entered twice, such as by a resize while the pages print or a second press of
    /// Print, and its errors out of the event loop.
    void Guarded(bool (PressGuard::*way)(const std::function<void()>&), const std::function<void()>& action)
    {
        // After a first error the source is not entered again, and that error is not overwritten
        // by a later one.
        if (m_error)
            return;
        (m_presses.*way)([&] {
            try {
                action();
            } catch (...) {
                m_error = std::current_exception();
                reject();
            }
        });
    }

    /// The last page, or the furthest one reached when the user cancels.
    int Last()
    {
        Progress progress("Laying out the pages...");
        int page = m_page;
        // The page moves on only when the next one exists and the user has not cancelled:
        // cancelled while page 5 is confirmed, it answers 4.
        while (m_source.HasPage(page + 1) && progress.Advance())
            ++page;
        return page;
    }

    void GoTo(int page)
    {
        m_page = page;
        // Looks one page ahead. On page 6 with no page 7, the count is 7, as pages count from 0.
        const bool hasNext = m_source.HasPage(page + 1);
        if (!hasNext)
            m_pageCount = page + 1;
        m_first->setEnabled(page > 0);
        m_previous->setEnabled(page > 0);
        m_next->setEnabled(hasNext);
        m_last->setEnabled(hasNext);
        Render();
        // Only a change of page returns to the top; zooming, resizing and a newly learned count go
        // through `Render` alone.
        m_view->verticalScrollBar()->setValue(0);
    }

    /// Counts on for a moment, and shows the page again once its count is known: it may print it.
    void CountOn()
    {
        constexpr int CountingMilliseconds = 20;
        QElapsedTimer counting;
        counting.start();
        bool more = true;
        // One page at a time, so that a turn overruns its limit by no more than the page in hand.
        while (more && !counting.hasExpired(CountingMilliseconds))
            more = m_source.CountOn(1);
        if (more)
            return;
        m_counting.stop();
        // Where the count was already known, the page has been painted with it and is not painted
        // again.
        if (m_source.PageCount() && !m_pageCount) {
            m_pageCount = *m_source.PageCount();
            Render();
        }
    }

    void ShowPosition()
    {
        // A source that knows its count tells it from the first page, such as a short document laid out ahead.
        if (!m_pageCount && m_source.PageCount())
            m_pageCount = *m_source.PageCount();
        m_position->setText(m_page < 0 ? QString()
                                       : QString("Page %1").arg(m_page + 1) +
                                             (m_pageCount ? QString(" of %1").arg(m_pageCount) : QString()));
    }

    qreal PixelsPerTwip(QSizeF sheet) const
    {
        const QSizeF room = m_view->viewport()->size().shrunkBy({Surround, Surround, Surround, Surround});
        // A view 848 wide leaves 816 pixels for the page; for a sheet of 12240 twips that gives
        // 1/15 pixel a twip.
        const qreal byWidth = room.width() / sheet.width();
        switch (const int zoom = m_zoom->currentData().toInt()) {
        case FitWidth:
            return byWidth;
        case FitPage:
            return std::min(byWidth, room.height() / sheet.height());
        default:
            return zoom / 100.0 / TwipsPerPixel;
        }
    }

    void Render()
    {
        const QSizeF sheet = m_source.PageSheet().Twips();
        const qreal scale = PixelsPerTwip(sheet);
        ShowPosition();
        // While the window is hidden nothing is painted; the view's show event calls this again.
        // The scale is not positive when the view is no larger than its surround.
        if (!isVisible() || m_page < 0 || scale <= 0)
            return;
        // Sized in device pixels: at a ratio of 2, a page 816 wide gets 1632, while the painter
        // still works in logical pixels.
        const QSizeF pixels = sheet * scale * devicePixelRatio();
        QPixmap picture(int(pixels.width()), int(pixels.height()));
        picture.setDevicePixelRatio(devicePixelRatio());
        picture.fill(Qt::white);
        {
            // The block ends the painter before the label takes the picture.
            QPainter painter(&picture);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.scale(scale, scale);
            m_source.PaintPage(painter, m_page);
        }
        m_paper->setPixmap(picture);
        m_paper->adjustSize();
        // Painting may have laid out far enough to know the count.
        ShowPosition();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Guarded(&PressGuard::Run, [this] { Render(); });
        // The event is only observed; the view must still handle it.
        return false;
    }

    PageSource& m_source;
    QScrollArea* m_view = new QScrollArea;
    QLabel* m_paper = Named(new QLabel, "Page");
    QLabel* m_position = Named(new QLabel, "PageNumber");
    QComboBox* m_zoom = Named(new QComboBox, "Zoom");
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    int m_page = 0;
    /// 0 until the last page has been reached.
    int m_pageCount = 0;
    QTimer m_counting;
    PressGuard m_presses;
    // The first error caught in `Guarded`, kept until `Run` rethrows it outside the event loop.
    std::exception_ptr m_error;
};

}

void ShowPreview(PageSource& source)
{
    // The window refers to the source without owning it, and is gone when this returns or throws.
    Preview(source).Run();
}

}
