#include "mainform.h"

TF_MainForm* F_MainForm = nullptr;

TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("F_MainForm"));
    setWindowTitle(QStringLiteral("Tarvex 农资进销存管理系统"));
    resize(1024, 700);
}
