#pragma once
// The line import dialog of the bill windows. The statements live in line_import_logic.

#include <functional>

#include "basewindow.h"
#include "line_import_logic.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace jxc {

class DataGrid;

// The two-panel import dialog shared by the bill windows' line imports: the first
// panel opens a workbook and checks its rows, the second shows every row with its
// check result; "导入(F5)" adds the importable rows to the bill the window names.
class LineImportDialog : public BaseWindow {
    Q_OBJECT
public:
    enum Panel { PanelPrepare = 0, PanelCheck = 1 };

    // The texts of one import: caption and the instructions of the first panel.
    struct Texts {
        QString caption;
        QString instructions;
    };

    // The bill the lines go to (empty: none open) and the window's reload after.
    struct Target {
        std::function<QString()> billNo;
        std::function<void()> linesChanged;
    };
    // The bill a window host holds: host() gives the host (null while its window is not
    // open), with billNo() and linesChanged().
    template <class Host>
    static Target HostTarget(Host* (*host)()) {
        return {[host] {
                    Host* h = host();
                    return h ? h->billNo() : QString();
                },
                [host] {
                    if (Host* h = host()) h->linesChanged();
                }};
    }

    LineImportDialog(const LineImportConfig& config, const Texts& texts, Target target,
                     QWidget* parent = nullptr);

    // "打开文件(F2)" after the file dialog: reads and checks the workbook.
    void openWorkbook(const QString& path);
    void btnOpenClick();    // 打开文件(F2)
    void btnNextClick();    // 下一步(&N)
    void btnPrevClick();    // 上一步(&P)
    void btnImportClick();  // 导入(F5)

    int currentPanel() const;
    const LineImportCounters& counters() const { return read_.counters; }

protected:
    void Activate() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPreparePanel(const QString& instructions);
    void buildCheckPanel();
    void resetCounters();

    const LineImportConfig& config_;
    Target target_;
    LineImportRead read_;

    QStackedWidget* panels_ = nullptr;
    QPushButton* btnOpen_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    DataGrid* grid_ = nullptr;
};

}  // namespace jxc
