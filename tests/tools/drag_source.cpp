// A window to drag a file from, for dropping it on the program under Xvfb: a press of the mouse
// button in it starts a drag of the file's URL, which the pointer carries until the button is
// released. Then it prints "taken" when a window took the file, else "refused", and runs on
// until it is stopped, as a file manager would.
// Usage: drag_source <file>. The window is titled "drag source", 160 by 160 at 800,600.

#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QUrl>
#include <cstdio>

namespace {
class DragSource : public QRasterWindow {
public:
    explicit DragSource(QUrl file)
        : _file(std::move(file)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }

    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({_file});
        drag->setMimeData(data);
        // Returns once the button is released, with what the window under the pointer did.
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("%s\n", action == Qt::CopyAction ? "taken" : "refused");
        std::fflush(stdout);
        // The taker asks for the data after the drop: leaving now would let it find none.
    }

private:
    QUrl _file;
};
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drag_source <file>\n");
        return 2;
    }
    DragSource window(
        QUrl::fromLocalFile(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath()));
    window.setTitle(QStringLiteral("drag source"));
    window.setGeometry(800, 600, 160, 160);
    window.show();
    return app.exec();
}
