// Draws the program's built-in images: the application icon, the header wordmark and the
// picture of the About tab. Run through scripts/make-images, which builds this file and
// writes the images into resources/. The drawing is deterministic (a fixed-seed generator
// of our own), so the same fonts give the same files.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// xorshift32: the same sequence with every compiler and library, unlike <random>'s
// distributions.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}

  // Uniform in [lo, hi).
  double between(double lo, double hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * (state_ / 4294967296.0);
  }

 private:
  std::uint32_t state_;
};

QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QImage transparentCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A leaf between base and tip, as wide as width at its middle.
QPainterPath leafPath(QPointF base, QPointF tip, double width) {
  const QPointF along = tip - base;
  const double length = std::hypot(along.x(), along.y());
  const QPointF normal(-along.y() / length * width, along.x() / length * width);
  const QPointF mid = base + along * 0.5;
  QPainterPath leaf(base);
  leaf.quadTo(mid + normal, tip);
  leaf.quadTo(mid - normal, base);
  return leaf;
}

// ---- application icon: a leaf inside a water drop on a green tile --------------------------

QPainterPath dropPath(QPointF tip, QPointF centre, double radius) {
  QPainterPath drop(tip);
  drop.cubicTo(tip.x() + radius * 0.3, tip.y() + radius * 0.55, centre.x() + radius,
               centre.y() - radius * 0.55, centre.x() + radius, centre.y());
  drop.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
  drop.cubicTo(centre.x() - radius, centre.y() - radius * 0.55, tip.x() - radius * 0.3,
               tip.y() + radius * 0.55, tip.x(), tip.y());
  return drop;
}

QImage drawIcon() {
  QImage image = transparentCanvas(256, 256);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient tile(0, 0, 256, 256);
  tile.setColorAt(0, QColor("#2a8f6a"));
  tile.setColorAt(1, QColor("#14532d"));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

  const QPainterPath drop = dropPath(QPointF(128, 30), QPointF(128, 154), 72);
  p.setBrush(withAlpha(QColor("#08301c"), 70));  // soft shadow
  p.drawPath(drop.translated(4, 6));
  QLinearGradient water(0, 30, 0, 226);
  water.setColorAt(0, QColor("#e2f9ee"));
  water.setColorAt(0.55, QColor("#7ef0c0"));
  water.setColorAt(1, QColor("#3fbf8e"));
  p.setBrush(water);
  p.drawPath(drop);

  const QPainterPath leaf = leafPath(QPointF(92, 200), QPointF(166, 104), 26);
  p.setBrush(QColor("#1f7a5a"));
  p.drawPath(leaf);
  p.setPen(QPen(QColor("#b6f5dc"), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(84, 212), QPointF(158, 114));  // stem and midrib
  p.save();
  p.setClipPath(leaf);
  p.setPen(QPen(QColor("#b6f5dc"), 2, Qt::SolidLine, Qt::RoundCap));
  for (double t : {0.3, 0.5, 0.7}) {
    const QPointF on(92 + 74 * t, 200 - 96 * t);
    p.drawLine(on, on + QPointF(18, 6));
    p.drawLine(on, on + QPointF(-8, -17));
  }
  p.restore();

  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(Qt::white, 150));  // highlight on the drop
  p.drawEllipse(QRectF(84, 118, 16, 30));
  return image;
}

// ---- wordmark: light text on transparency, tinted by the program -----------------------

QImage drawLogo() {
  QImage image = transparentCanvas(266, 97);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(100);
  const QString name = QStringLiteral("Lumora");
  const QString suffix = QStringLiteral(".NET");
  const QFontMetricsF metrics(font);
  const double scale = 246.0 / metrics.horizontalAdvance(name + suffix);
  font.setPixelSize(static_cast<int>(100 * scale));
  const QFontMetricsF fitted(font);
  const double left = (266 - fitted.horizontalAdvance(name + suffix)) / 2;
  const double baseline = 60;

  QPainterPath text;
  text.addText(left, baseline, font, name);
  QPainterPath net;
  net.addText(left + fitted.horizontalAdvance(name), baseline, font, suffix);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(text);
  p.setBrush(QColor(200, 200, 200));  // a shade darker, so the tint shows two tones
  p.drawPath(net);

  // A wave under the name.
  QPainterPath wave;
  for (int x = 10; x <= 256; x += 2) {
    const double y = 80 + 5 * std::sin((x - 10) / 246.0 * 3 * kPi);
    if (x == 10) {
      wave.moveTo(x, y);
    } else {
      wave.lineTo(x, y);
    }
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(230, 230, 230), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(wave);
  return image;
}

// ---- About picture: a small planted aquarium on a stand -------------------------------

constexpr QRectF kTank(40, 64, 400, 300);  // outer glass
constexpr double kWaterTop = 86;
constexpr double kGlass = 5;

double substrateTop(double x) {
  // Higher at the back left, with a few gentle mounds.
  return 312 + (x - kTank.left()) * 0.05 + 7 * std::sin(x / 37.0) + 4 * std::sin(x / 13.0 + 1);
}

void drawRoom(QPainter& p) {
  QLinearGradient wall(0, 0, 0, 443);
  wall.setColorAt(0, QColor("#ece7df"));
  wall.setColorAt(1, QColor("#cfc6b8"));
  p.fillRect(QRectF(0, 0, 480, 443), wall);

  QLinearGradient stand(0, 364, 0, 443);
  stand.setColorAt(0, QColor("#5a4636"));
  stand.setColorAt(1, QColor("#2e231b"));
  p.fillRect(QRectF(28, 364, 424, 79), stand);
  p.fillRect(QRectF(28, 364, 424, 4), QColor("#7a634f"));
  p.fillRect(QRectF(238, 376, 4, 67), QColor("#241b15"));  // the doors' gap
}

void drawWater(QPainter& p, const QRectF& inner) {
  QLinearGradient water(0, kWaterTop, 0, inner.bottom());
  water.setColorAt(0, QColor("#c9efe8"));
  water.setColorAt(0.45, QColor("#6fbfb3"));
  water.setColorAt(1, QColor("#2f7f73"));
  p.fillRect(QRectF(inner.left(), kWaterTop, inner.width(), inner.bottom() - kWaterTop), water);
  p.fillRect(QRectF(inner.left(), inner.top(), inner.width(), kWaterTop - inner.top()),
             QColor("#e4f1ef"));

  // Light falling in from the lamp.
  Random rng(7);
  for (int i = 0; i < 6; ++i) {
    const double x = rng.between(inner.left(), inner.right() - 40);
    QPolygonF ray;
    ray << QPointF(x, kWaterTop) << QPointF(x + rng.between(14, 30), kWaterTop)
        << QPointF(x + 70, inner.bottom()) << QPointF(x + 30, inner.bottom());
    QLinearGradient fade(0, kWaterTop, 0, inner.bottom());
    fade.setColorAt(0, withAlpha(Qt::white, 60));
    fade.setColorAt(1, withAlpha(Qt::white, 0));
    p.setBrush(fade);
    p.drawPolygon(ray);
  }
  p.fillRect(QRectF(inner.left(), kWaterTop, inner.width(), 2), withAlpha(Qt::white, 170));
}

void drawGrass(QPainter& p, Random& rng, double fromX, double toX, int blades, QColor colour) {
  for (int i = 0; i < blades; ++i) {
    const double x = rng.between(fromX, toX);
    const double bottom = substrateTop(x) + 4;
    const double height = rng.between(120, 215);
    const double sway = rng.between(-40, 40);
    QPainterPath blade(QPointF(x - 2.5, bottom));
    blade.cubicTo(QPointF(x - 2, bottom - height * 0.5), QPointF(x + sway, bottom - height * 0.8),
                  QPointF(x + sway * 1.3, bottom - height));
    blade.cubicTo(QPointF(x + sway + 3, bottom - height * 0.8),
                  QPointF(x + 3, bottom - height * 0.5), QPointF(x + 2.5, bottom));
    p.setBrush(mix(colour, QColor("#0b3d2a"), rng.between(0, 0.4)));
    p.drawPath(blade);
  }
}

void drawStemPlant(QPainter& p, Random& rng, double x, double height, QColor leaf, QColor tip) {
  const double bottom = substrateTop(x) + 3;
  const double lean = rng.between(-18, 18);
  for (double t = 0.08; t < 1.0; t += 0.055) {
    const QPointF on(x + lean * t * t, bottom - height * t);
    const QColor colour = mix(leaf, tip, t * t);
    const double size = 11 + 4 * (1 - t);
    p.setBrush(colour);
    p.drawPath(leafPath(on, on + QPointF(size, -size * 0.45), 3.2));
    p.drawPath(leafPath(on, on + QPointF(-size, -size * 0.45), 3.2));
  }
  p.setPen(QPen(mix(leaf, QColor("#3b2a1a"), 0.5), 1.6));
  QPainterPath stem(QPointF(x, bottom));
  stem.quadTo(QPointF(x, bottom - height * 0.5), QPointF(x + lean, bottom - height));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  p.setPen(Qt::NoPen);
}

void drawRock(QPainter& p, QPointF base, double width, double height, double seed) {
  Random rng(static_cast<std::uint32_t>(seed));
  QPolygonF rock;
  rock << QPointF(base.x() - width / 2, base.y());
  for (int i = 1; i < 7; ++i) {
    const double t = i / 7.0;
    const double x = base.x() - width / 2 + width * t;
    const double y = base.y() - height * std::sin(t * kPi) * rng.between(0.75, 1.05);
    rock << QPointF(x, y);
  }
  rock << QPointF(base.x() + width / 2, base.y());
  QLinearGradient shade(base.x() - width / 2, base.y() - height, base.x() + width / 2, base.y());
  shade.setColorAt(0, QColor("#9a9a92"));
  shade.setColorAt(1, QColor("#4a4b47"));
  p.setBrush(shade);
  p.drawPolygon(rock);
}

void drawSubstrate(QPainter& p, const QRectF& inner) {
  QPainterPath ground(QPointF(inner.left(), inner.bottom()));
  for (double x = inner.left(); x <= inner.right(); x += 2) {
    ground.lineTo(x, substrateTop(x));
  }
  ground.lineTo(inner.right(), inner.bottom());
  ground.closeSubpath();
  QLinearGradient soil(0, 300, 0, inner.bottom());
  soil.setColorAt(0, QColor("#7a5a3c"));
  soil.setColorAt(1, QColor("#3d2b1d"));
  p.setBrush(soil);
  p.drawPath(ground);

  Random rng(11);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.between(inner.left() + 2, inner.right() - 2);
    const double y = rng.between(substrateTop(x) + 3, inner.bottom() - 2);
    const double light = rng.between(0, 1);
    p.setBrush(mix(QColor("#2a1d13"), QColor("#c9ad86"), light));
    const double r = rng.between(0.8, 2.2);
    p.drawEllipse(QPointF(x, y), r, r * 0.8);
  }
}

void drawCarpet(QPainter& p, const QRectF& inner) {
  Random rng(5);
  for (int i = 0; i < 420; ++i) {
    const double x = rng.between(inner.left() + 4, inner.right() - 4);
    const double y = substrateTop(x) + rng.between(-2, 6);
    const double angle = rng.between(-kPi * 0.9, -kPi * 0.1);
    const double length = rng.between(6, 11);
    const QPointF tip(x + std::cos(angle) * length, y + std::sin(angle) * length);
    p.setBrush(mix(QColor("#7fd34e"), QColor("#2f8a3a"), rng.between(0, 1)));
    p.drawPath(leafPath(QPointF(x, y), tip, 2.4));
  }
}

void drawFish(QPainter& p, QPointF at, double length, bool facingLeft) {
  p.save();
  p.translate(at);
  if (facingLeft)
    p.scale(-1, 1);
  const double h = length * 0.3;
  QPainterPath body(QPointF(-length / 2, 0));
  body.cubicTo(QPointF(-length / 4, -h), QPointF(length / 4, -h), QPointF(length / 2, 0));
  body.cubicTo(QPointF(length / 4, h * 0.9), QPointF(-length / 4, h * 0.9),
               QPointF(-length / 2, 0));
  QPolygonF tail;
  tail << QPointF(-length / 2 + 2, 0) << QPointF(-length * 0.78, -h * 0.8)
       << QPointF(-length * 0.7, 0) << QPointF(-length * 0.78, h * 0.8);
  p.setBrush(QColor(214, 226, 230, 210));
  p.drawPolygon(tail);
  p.drawPath(body);
  p.setClipPath(body);
  p.fillRect(QRectF(-length / 2, -h * 0.25, length, h * 0.3), QColor("#27a7e8"));  // stripe
  p.fillRect(QRectF(-length / 2, h * 0.05, length * 0.55, h), QColor("#e0393e"));  // belly
  p.setClipping(false);
  p.setBrush(QColor("#111111"));
  p.drawEllipse(QPointF(length * 0.3, -h * 0.2), 1.6, 1.6);
  p.restore();
}

void drawBubbles(QPainter& p) {
  Random rng(3);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(withAlpha(Qt::white, 200), 1));
  double y = 300;
  while (y > kWaterTop + 6) {
    const double r = rng.between(1.5, 3.5);
    p.drawEllipse(QPointF(412 + rng.between(-4, 4), y), r, r);
    y -= rng.between(9, 18);
  }
  p.setPen(Qt::NoPen);
}

void drawGlass(QPainter& p) {
  // Frame: rim on top, trim at the bottom, dark glass edges.
  p.fillRect(QRectF(kTank.left() - 2, kTank.top() - 4, kTank.width() + 4, 8), QColor("#1d2322"));
  p.fillRect(QRectF(kTank.left() - 2, kTank.bottom() - 6, kTank.width() + 4, 8), QColor("#1d2322"));
  p.fillRect(QRectF(kTank.left(), kTank.top(), kGlass, kTank.height()), QColor(40, 80, 75, 150));
  p.fillRect(QRectF(kTank.right() - kGlass, kTank.top(), kGlass, kTank.height()),
             QColor(40, 80, 75, 150));

  // A reflection across the front pane.
  QPolygonF sheen;
  sheen << QPointF(kTank.left() + 40, kTank.top()) << QPointF(kTank.left() + 110, kTank.top())
        << QPointF(kTank.left() + 10, kTank.bottom()) << QPointF(kTank.left() - 60, kTank.bottom());
  QLinearGradient fade(kTank.left(), kTank.top(), kTank.left() + 80, kTank.top());
  fade.setColorAt(0, withAlpha(Qt::white, 0));
  fade.setColorAt(0.5, withAlpha(Qt::white, 36));
  fade.setColorAt(1, withAlpha(Qt::white, 0));
  p.save();
  p.setClipRect(kTank);
  p.setBrush(fade);
  p.drawPolygon(sheen);
  p.restore();
}

QImage drawAbout() {
  QImage image(480, 443, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  drawRoom(p);

  const QRectF inner = kTank.adjusted(kGlass, 4, -kGlass, -6);
  p.save();
  p.setClipRect(inner);
  drawWater(p, inner);

  Random rng(42);
  drawGrass(p, rng, inner.left() + 6, inner.left() + 120, 26, QColor("#3f9a4a"));
  drawGrass(p, rng, inner.right() - 110, inner.right() - 6, 20, QColor("#4aa35a"));
  drawStemPlant(p, rng, 150, 190, QColor("#4c9a3c"), QColor("#d8644a"));
  drawStemPlant(p, rng, 162, 170, QColor("#4c9a3c"), QColor("#e07a4c"));
  drawStemPlant(p, rng, 176, 200, QColor("#5aab44"), QColor("#c9a23c"));
  drawStemPlant(p, rng, 318, 160, QColor("#3d8c3f"), QColor("#8fd05a"));
  drawStemPlant(p, rng, 332, 182, QColor("#3d8c3f"), QColor("#a5de64"));
  drawRock(p, QPointF(250, 330), 120, 74, 17);
  drawRock(p, QPointF(196, 336), 60, 34, 23);
  drawRock(p, QPointF(300, 338), 54, 28, 29);
  for (int i = 0; i < 5; ++i) {  // broad leaves growing on the big rock
    const QPointF base(236 + i * 7, 284);
    p.setBrush(mix(QColor("#1f5f34"), QColor("#2f7d43"), i / 4.0));
    p.drawPath(leafPath(base, base + QPointF(-30 + i * 15, -26 + std::abs(i - 2) * 5), 9));
  }
  drawSubstrate(p, inner);
  drawCarpet(p, inner);
  drawBubbles(p);

  Random school(9);
  for (int i = 0; i < 9; ++i) {
    const QPointF at(school.between(130, 330), school.between(130, 250));
    drawFish(p, at, school.between(22, 28), i % 4 == 0);
  }
  p.restore();

  drawGlass(p);
  return image;
}

bool save(const QImage& image, const QDir& dir, const char* name, int quality) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  if (!image.save(path, nullptr, quality)) {
    std::fprintf(stderr, "make_images: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need it
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_images OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const QImage logo = drawLogo().convertToFormat(QImage::Format_ARGB32);
  const QImage icon = drawIcon().convertToFormat(QImage::Format_ARGB32);
  const bool ok = save(icon, dir, "icon.png", -1) && save(logo, dir, "logo.png", -1) &&
                  save(drawAbout(), dir, "about.jpg", 88);
  return ok ? 0 : 1;
}
