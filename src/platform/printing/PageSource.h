#pragma once

#include "platform/printing/PrintJob.h"

#include <optional>

namespace vm::inline printing {

/// A document whose pages are laid out and painted on demand. Pages count from 0, and there is at least one.
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual QString Title() const = 0;
    virtual Sheet PageSheet() const = 0;
    /// Lays out no further than it must to tell.
    virtual bool HasPage(int page) = 0;
    /// Paints a page that `HasPage` has confirmed, in twips. Printing asks in order, the preview in any order.
    virtual void PaintPage(QPainter& painter, int page) = 0;
    /// Readies the pages to be asked for once each, in order, so that none is kept once the next ones are laid out.
    /// Pages that print their count are counted here, told to `goOn` as they are; false when it answers false.
    virtual bool PrepareToStream(const std::function<bool(int pagesCounted)>& /*goOn*/) { return true; }
    /// The number of pages, where it is known without laying out more.
    virtual std::optional<int> PageCount() const { return std::nullopt; }
    /// Counts up to `pages` more pages, keeping none of them, to learn the count, as the preview does a few at a time
    /// while it waits for the user. False once there are none left to count, as for a source that counts its pages
    /// only by laying them out: the preview learns its count at its last page.
    virtual bool CountOn(int /*pages*/) { return false; }
};

/// Sends all pages to the current printer, or into `pdfFile`, showing progress. False when the user cancelled.
/// Throws `PrintError`, and lets the source's own errors through.
bool PrintPages(PageSource& source, const QString& pdfFile = {});

}
