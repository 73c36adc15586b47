#include "toolkit/QtText.h"

#include "platform/CodePage.h"
#include "platform/Error.h"

#include <QPlainTextEdit>

namespace toolkit {

QString toQt(std::string_view bytes) {
    return QString::fromStdString(platform::utf8FromCp1252(bytes));
}

std::string fromQt(const QString& text) {
    return platform::cp1252FromUtf8(text.toStdString());
}

std::string fileNameFromQt(const QString& name) {
    QString missing;
    for (const QChar c : name)
        if (!missing.contains(c) && fromQt(QString(c)) == "?" && c != QChar('?'))
            missing += (missing.isEmpty() ? "" : " ") + QString(c);
    if (!missing.isEmpty())
        throw platform::HostTextError(("'" + name + "' cannot be used as a file name: Windows-1252 has no " + missing)
                                          .toStdString());
    return fromQt(name);
}

std::string memoText(const QPlainTextEdit* memo) {
    return fromQt(memo->toPlainText());
}

void setMemoText(QPlainTextEdit* memo, std::string_view text) {
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lf += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lf += text[i];
        }
    }
    memo->setPlainText(toQt(lf));
}

} // namespace toolkit
