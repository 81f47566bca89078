// A window's kept place is the user's: opening and closing a window that they did not move or size stores again
// exactly what was stored, whatever room the program gave it to fit the screen or what it shows.
#include "platform/system/Settings.h"
#include "shell/Help.h"
#include "support/OfficeTest.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

namespace vm::test {
namespace {

const QStringList PlaceNames = {"Top", "Left", "Width", "Height"};

/// Top, left, width and height under a family of names ("Form" or "List"), as the settings hold them.
QStringList StoredPlace(const QString& key, const QString& family)
{
    QStringList values;
    for (const QString& name : PlaceNames)
        values += GetSetting(key, family + ' ' + name);
    return values;
}

void StorePlace(const QString& key, const QString& family, const QStringList& values)
{
    for (int index = 0; index < PlaceNames.size(); ++index)
        SaveSetting(key, family + ' ' + PlaceNames[index], values[index]);
}

/// Where a frame may lie: the main window's workspace for a child, else the screen.
QRect RoomOf(const QWidget& frame)
{
    return frame.isWindow() ? frame.screen()->availableVirtualGeometry() : frame.parentWidget()->rect();
}

}

class KeptPlaces : public OfficeTest {
protected:
    KeptPlaces() { Add(Products::Table, {{Products::ProductCode, "PUMP"}, {Products::Description, "A pump"}}); }

    struct Opened {
        const char* name;
        QString key;
        QString family;
        std::function<Window&()> open;
    };

    /// The windows that keep a place: a record window, a list, and the help, which places itself.
    std::vector<Opened> Windows()
    {
        return {
            {"Product", Products::Table, "Form",
             []() -> Window& { return *OpenStoredRecord(Products::Table, {"PUMP"}); }},
            {"ProductList", Products::Table, "List",
             [this]() -> Window& {
                 Menu("mnuProducts");
                 return List(Products::Table);
             }},
            {"Help", "Help Form", "Form",
             [this]() -> Window& {
                 Menu("mnuHelpIndex");
                 return *shell::vmHelp::Open();
             }},
        };
    }
};

TEST_F(KeptPlaces, AWindowClosedAsItOpenedStoresItsPlaceAgainAsItWas)
{
    // Twips that no whole number of pixels holds, smaller than what the window shows, and the place of a window on
    // another workstation's far larger screen.
    const QStringList places[] = {{"1510", "2010", "3010", "2000"}, {"60000", "90000", "150000", "120000"}};
    for (const char* mode : {"0", "1", "2"}) {
        SaveSetting("Options", "Start Forms at Top", mode);
        LogIn();
        for (const Opened& window : Windows()) {
            for (const QStringList& stored : places) {
                SCOPED_TRACE(QString("mode %1, %2 at %3").arg(mode, window.name, stored.join(',')).toStdString());
                StorePlace(window.key, window.family, stored);
                for (int round = 0; round < 2; ++round) {
                    Window& opened = window.open();
                    Settle();
                    const QWidget& frame = opened.Frame();
                    // A window of its own takes its title bar and borders along, once the window manager has framed it.
                    if (frame.isWindow())
                        QTest::qWait(100);
                    const QRect taken = frame.isWindow() ? frame.frameGeometry() : frame.geometry();
                    EXPECT_TRUE(RoomOf(frame).contains(taken))
                        << "opens beyond its room at " << taken.x() << ',' << taken.y() << ' ' << taken.width() << 'x'
                        << taken.height();
                    opened.Close();
                    Settle();
                    EXPECT_EQ(StoredPlace(window.key, window.family), stored);
                }
            }
        }
    }
}

TEST_F(KeptPlaces, WhatTheUserMovesOrSizesIsStoredAndNothingElse)
{
    SaveSetting("Options", "Start Forms at Top", "2");
    LogIn();
    for (const Opened& window : Windows()) {
        SCOPED_TRACE(window.name);
        // Placed beyond the right and bottom edges of a far larger screen, it opens in the corner.
        StorePlace(window.key, window.family, {"60000", "90000", "3000", "2000"});
        Window& opened = window.open();
        Settle();
        opened.Frame().move(opened.Frame().pos() - QPoint(20, 10));
        const QPoint moved = opened.Frame().pos();
        opened.Close();
        Settle();
        EXPECT_EQ(
            StoredPlace(window.key, window.family),
            QStringList({QString::number(TwipsOf(moved.y())), QString::number(TwipsOf(moved.x())), "3000", "2000"}));

        Window& again = window.open();
        Settle();
        EXPECT_EQ(again.Frame().pos(), moved);
        again.Frame().resize(again.Frame().size() + QSize(30, 20));
        const QSize sized = again.Frame().size();
        again.Close();
        Settle();
        EXPECT_EQ(StoredPlace(window.key, window.family).mid(2),
                  QStringList({QString::number(TwipsOf(sized.width())), QString::number(TwipsOf(sized.height()))}));
    }
}

TEST_F(KeptPlaces, TheToolbarKeepsItsStoredLayoutUntilTheUserChangesIt)
{
    // "Archive" is a button of another version of the program, which this one does not have.
    SaveSetting("Velmora", "Toolbar", "Diary,Archive,Customers");
    LogIn();
    auto& toolbar = Find<QToolBar>(Main(), "Toolbar1");
    EXPECT_EQ(toolbar.actions().size(), 2);
    Main().close();
    Settle();
    EXPECT_EQ(GetSetting("Velmora", "Toolbar"), "Diary,Archive,Customers");

    LogIn();
    User.ExpectDialog("CustomiseToolbar", [](QWidget& dialog) {
        auto& buttons = Find<QListWidget>(dialog, "Buttons");
        buttons.item(0)->setCheckState(Qt::Unchecked);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    auto& again = Find<QToolBar>(Main(), "Toolbar1");
    QTest::mouseDClick(&again, Qt::LeftButton, {}, QPoint(again.width() - 5, again.height() / 2));
    Main().close();
    Settle();
    EXPECT_EQ(GetSetting("Velmora", "Toolbar"), "Customers");
}

}
