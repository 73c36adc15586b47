#include "SkinPictures.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(skin::applicationIcon()));
    // The tray icon keeps the launcher alive while its windows are hidden.
    app.setQuitOnLastWindowClosed(false);
    TForm1 form(modgate::systemBatchRunner());
    form.show();
    return app.exec();
}
