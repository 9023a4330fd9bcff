#include "operator_follower.h"

#include <QApplication>
#include <QInputEvent>

#include "dberror.h"
#include "session_logic.h"

namespace jxc {

namespace {

class OperatorFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                // One reading per input: a key passed on to the parents, or its shortcut
                // test before it, is the same input.
                const quint64 stamp = static_cast<QInputEvent*>(event)->timestamp();
                if (stamp == 0 || stamp != lastStamp_) {
                    lastStamp_ = stamp;
                    try {
                        // A deleted operator is told so by the transaction he tries next.
                        FollowLoggedInOperator();
                    } catch (const DbError&) {
                        // The statement that needs the database reports the fault itself.
                    }
                }
                break;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    quint64 lastStamp_ = 0;
};

}  // namespace

void InstallOperatorFollower() {
    static OperatorFollower* follower = nullptr;
    if (follower || !qApp) return;
    follower = new OperatorFollower(qApp);
    qApp->installEventFilter(follower);
}

}  // namespace jxc
