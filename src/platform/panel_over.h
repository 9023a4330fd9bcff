#pragma once
// A panel that opens inside a window (a chooser list, a partner or goods list) is laid over
// the window's content rather than beside it in a layout: it takes its room within the part
// of the window it covers, so that the window keeps its size and least size while it is
// open and after it closes. A list in it shows its columns whole where the part has the
// room; the panel's own exit button takes Esc while it is shown; and the focus it held
// goes back to the box that opened it when it is put away.

#include <QObject>
#include <QPointer>

#include "panel_place_logic.h"

class QAbstractButton;
class QWidget;

namespace jxc {

class PanelOver : public QObject {
public:
    // The panel becomes a child of area, in no layout, with a background of its own and a
    // frame where it is a frame without one; it keeps to the side of area given, below the
    // box `under` (a control within area) when one is given. It is placed and raised as it
    // shows and placed again as area or the box changes size or place. Owned by the panel.
    PanelOver(QWidget* panel, QWidget* area, PanelSide side, QWidget* under = nullptr);

    // The box the panel opens from, where several boxes open it; null: none. Hidden with
    // the focus inside it (a row taken or the panel put away after a click into its list),
    // the panel hands the focus back to this box.
    void setUnder(QWidget* under);
    // The panel's own exit button (its "退出(Esc)"): Esc pressed in the window while the
    // panel is shown presses it, and the window stays open.
    void setExitButton(QAbstractButton* exit);
    // Places the panel within area now.
    void place();
    // For a small window whose panel hangs below its box: the window, laid out, is made as
    // tall and wide as showing the panel whole below the box takes (where it is not). Its
    // least size stays; call it once the window's layout is built.
    void makeRoomBelow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The size the panel asks for: its own, widened so that the columns of its lists show
    // side by side beside their vertical scroll bars.
    QSize wantedSize() const;
    void watchWindow();

    QWidget* panel_;
    QWidget* area_;
    PanelSide side_;
    QPointer<QWidget> under_;
    QPointer<QAbstractButton> exit_;
    QPointer<QWidget> window_;  // the window whose Esc the exit button takes
};

}  // namespace jxc
