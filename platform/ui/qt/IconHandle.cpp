#include "platform/ui/qt/IconHandle.h"

#include <QFile>
#include <map>
#include <memory>

// Holds a path, not a QIcon: handles outlive the application object, and
// the pixmaps a QIcon caches must not.
struct HICON__ {
    QString path;
};

HICON LoadIconFile(const QString& path)
{
    static std::map<QString, std::unique_ptr<HICON__>> loaded;
    if (!QFile::exists(path))
        return nullptr;
    std::unique_ptr<HICON__>& pIcon = loaded[path];
    if (!pIcon)
        pIcon = std::make_unique<HICON__>(HICON__{path});
    return pIcon.get();
}

QIcon IconOf(HICON hIcon) { return hIcon ? QIcon(hIcon->path) : QIcon(); }
