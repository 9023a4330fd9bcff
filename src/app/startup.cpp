#include "startup.h"

#include "application.h"
#include "datamodule.h"
#include "loading.h"
#include "mainform.h"
#include "modal.h"
#include "posxs_lock.h"
#include "prompt.h"
#include "singleinstance.h"
#include "windows.h"

namespace jxc {

int RunProgram(int argc, char** argv) {
    // A second copy ends at once: no window, no message, no database.
    SingleInstance instance;
    if (!instance.acquire()) return 0;

    Application app(argc, argv);
    // The application's title: the login's and the main window's captions start with it.
    app.setApplicationName(QStringLiteral("Tarvex进销存管理系统"));
    UseProgramFont();

    F_Loading = new TF_Loading;
    F_PosXs_Lock = new TF_PosXs_Lock;
    ShowModal(F_Loading);
    F_Loading->hide();
    delete F_Loading;
    F_Loading = nullptr;

    RegisterProgramWindows();
    F_MainForm = new TF_MainForm;
    F_DataModule = new TF_DataModule;
    try {
        F_DataModule->DataModuleCreate();
    } catch (const DbError& e) {
        // Without the default account set nothing can work: say why and end.
        Prompt::Error(e.message());
        delete F_MainForm;
        delete F_PosXs_Lock;
        delete F_DataModule;
        return 1;
    }

    // The first showing logs in; a login closed without success ends the program.
    int rc = 0;
    bool loggedIn = false;
    try {
        loggedIn = F_MainForm->FirstShow();
    } catch (const DbError& e) {
        Prompt::Error(e.message());
    }
    if (loggedIn && !F_MainForm->terminationRequested()) rc = app.exec();
    delete F_MainForm;
    F_MainForm = nullptr;
    delete F_PosXs_Lock;
    F_PosXs_Lock = nullptr;
    delete F_DataModule;
    return rc;
}

}  // namespace jxc
