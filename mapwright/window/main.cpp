// The map generator: one main window, whose creation runs the start-up.
#include "TForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane Map Generator");
    mapwright::TForm1 form;
    form.show();
    return app.exec();
}
