// Writes the application icon at the sizes of the desktop's icon theme, scaled smoothly from
// the one drawn image, so installed icons need no art of their own.
// Usage: scale_icon SOURCE.png OUTPUT_FOLDER SIZE...   (writes OUTPUT_FOLDER/<size>.png)

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: scale_icon SOURCE.png OUTPUT_FOLDER SIZE...\n", stderr);
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  if (source.isNull()) {
    std::fprintf(stderr, "scale_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > source.width() || size > source.height()) {
      std::fprintf(stderr, "scale_icon: size %s is not between 1 and the source's size\n", argv[i]);
      return 1;
    }
    const QImage scaled = source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString out = folder + QStringLiteral("/%1.png").arg(size);
    if (!scaled.save(out, "PNG")) {
      std::fprintf(stderr, "scale_icon: cannot write %s\n", qPrintable(out));
      return 1;
    }
  }
  return 0;
}
