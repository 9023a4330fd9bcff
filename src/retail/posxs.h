#pragma once
// The retail counter "POS终端" (TF_Posxs): goods entry by code, name, short code or
// barcode into the lines of the sale on the counter, the member and his discount, the
// quantity and price panels, parking, the settings menu and the lock, all driven by the
// hot keys of jxc_gnb, which the window takes before its controls.

#include <QHash>

#include "basewindow.h"
#include "posxs_logic.h"

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace jxc {

class DataGrid;

class TF_Posxs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Posxs(QWidget* parent = nullptr);

    // Fresh start, on the given number (a resumed sale) or on a new one.
    void setInitValue(const QString& billNo = {});
    // Reloads the key codes of jxc_gnb and the key panel's names.
    void loadKey();
    // The total over all lines and the status text; the total over the goods lines.
    void updateBottomHjje();
    void updateBottomJe();
    // Reopens the lines grid on the sale's number.
    void reloadLines();

    // What the payment, member and resume dialogs read and write.
    QString billNo() const { return billNo_; }
    QString totalText() const;
    double total() const;
    QString memberNo() const;
    QString guideKey() const;
    QString warehouseKey() const;
    double memberFactor() const;
    void setMember(const CounterMember& member);
    void clearMember();
    bool hasLines() const;
    // The state a window test reads: status text, key panel.
    QString statusText() const;

    // The counter's operations, as its keys run them.
    void setFilterGoods(const QString& text);
    void selectGoods();
    void delCurrRec();
    void delAllRec();
    void posGD();
    void posJG();
    void posFk();
    void posHy();
    void posXgdj();
    void posYxsp();
    void suoJi();

    // The window's key handling (also for tests): true when the key was taken.
    bool handleKey(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void buildPanels();
    void showTotal(double total);
    void hidePanels();
    void applyQuantityPanel();
    void applyPricePanel();
    // A key that edits the text of a panel's box rather than running a hot key.
    static bool editsPanelBox(const QKeyEvent* key);
    qint64 currentLineId() const;
    QString currentLineValue(const QString& field) const;
    void showFontDialog();
    bool keyIs(const QString& function, int vk) const;

    QString billNo_;
    QHash<QString, int> keys_;
    QLabel* lblDjh;
    QLabel* lblHjje;
    QLabel* lblHybh;
    QLabel* lblHyname;
    QLabel* lblHylx;
    QLabel* lblHyzk;
    QLabel* lblHyjf;
    QLabel* lblSyy;
    QLabel* lblStatus;
    QLabel* lblTime;
    QLineEdit* edtSpbh;
    QLineEdit* edtSl;
    QComboBox* comUser;
    QComboBox* comCk;
    DataGrid* grid_;
    DataGrid* goods_;
    QFrame* pnlSl;
    QLabel* lblSlName;
    QLabel* lblSlOld;
    QLineEdit* edtNewSl;
    QFrame* pnlDj;
    QLabel* lblDjName;
    QLabel* lblDjOld;
    QLineEdit* edtNewDj;
    // The line the open quantity or price panel was opened for (0 while both are closed):
    // the grid's current row can move while a panel is open, the panel keeps its line.
    qint64 panelLine_ = 0;
    QHash<QString, QPushButton*> keyButtons_;
    QTimer* clock_;
    bool ready_ = false;  // guides and warehouses loaded
};

extern TF_Posxs* F_Posxs;

}  // namespace jxc
