#pragma once
// The counter's settings without widgets: assigning a hot key to a function of jxc_gnb,
// and the receipt settings (the one row of jxc_posprint).

#include <QString>

namespace jxc {

// The outcome of pressing a key in an entry of the key dialog: a refusal to show (the
// key is taken), or the key's name now assigned, or neither (a key without a name:
// letters, digits, the up and down arrows; nothing changes).
struct KeyAssignment {
    QString refusal;
    QString keyName;
};
// Assigns the virtual-key code to the function, written at once: refused with
// "该键已设置为 “<function>” 的快捷键，\n\n请选择其它键！" when any function has it (this one
// included).
KeyAssignment AssignCounterKey(const QString& functionName, int keyCode);

// The receipt settings.
struct PosPrintSettings {
    bool printAfterPayment = false;            // pp_zjdy "结账后打印销售单"
    bool openDrawer = false;                   // pp_dkqx "自动打开钱箱"
    bool cutPaper = false;                     // pp_zdqz "POS小票打印完毕后自动切纸"
    int printMode = 0;                         // pp_dyfs: 0 "普通打印机", 1 "POS打印机"
    int printerIndex = 0;                      // pp_dyj: index in the list of installed printers
    QString title1, title2, footer1, footer2;  // pp_bt1, pp_bt2, pp_jz1, pp_jz2
    bool printMember = false;                  // pp_xfjf
    bool printPayment = false;                 // pp_fkfs
    bool printCapitals = false;                // pp_jedx
    bool printNote = false;                    // pp_bzxx
};
// The stored row; false (settings untouched) when jxc_posprint has none.
bool LoadPosPrintSettings(PosPrintSettings* settings);
// Replaces the row by one holding the settings, texts trimmed. One transaction.
void SavePosPrintSettings(const PosPrintSettings& settings);

}  // namespace jxc
