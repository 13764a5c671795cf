// Leaks on purpose, once in a slot and once in an event handler, both reached through Qt's
// event loop in a GUI application with a window shown. Run by expect_leak_report.sh: the
// leak checker with the project's suppressions must report both leaks, so that a leak in
// our own slots and handlers can never hide behind the Qt frames on its stack.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Where the leaked blocks are dropped, so that the compiler keeps the allocations.
int* volatile dropped = nullptr;

class LeakyWindow : public QWidget {
public:
    void LeakInSlot() { dropped = new int[16]{1}; }

protected:
    void customEvent(QEvent*) override {
        dropped = new int[32]{2};
        QApplication::quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LeakyWindow window;
    window.show();
    QTimer::singleShot(0, &window, &LeakyWindow::LeakInSlot);
    QTimer::singleShot(0, &window, [&window] { QApplication::postEvent(&window, new QEvent(QEvent::User)); });
    const int result = application.exec();
    dropped = nullptr;
    return result;
}
