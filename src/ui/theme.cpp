#include "ui/theme.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

#include "ui/resources.h"

namespace veldora::ui {

namespace {

// Fusion, but entries have square corners: a 1-unit border in Dark, or in Highlight with the
// focus ring inside it while the entry has focus. Fusion's entry panel draws its frame
// through this style, and the square frame covers the panel's rounded corners.
class AquaStyle final : public QProxyStyle {
 public:
  AquaStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

  void setFocusRing(QColor colour) { focusRing_ = colour; }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameLineEdit) {
      drawEntryFrame(option, painter);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

 private:
  void drawEntryFrame(const QStyleOption* option, QPainter* painter) const {
    const bool focused = option->state.testFlag(State_HasFocus);
    const QRect border = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(option->palette.color(focused ? QPalette::Highlight : QPalette::Dark));
    painter->drawRect(border);
    if (focused) {
      painter->setPen(focusRing_);
      painter->drawRect(border.adjusted(1, 1, -1, -1));
    }
    painter->restore();
  }

  QColor focusRing_;
};

void setEveryGroup(QPalette& p, QPalette::ColorRole role, Rgba c) {
  p.setColor(QPalette::All, role, toQColor(c));
}

}  // namespace

QColor toQColor(Rgba c) {
  return QColor(c.R, c.G, c.B, c.A);
}

QPalette aquaTheme(const Palette& pal) {
  QPalette p;
  setEveryGroup(p, QPalette::Window, pal.Bg);
  setEveryGroup(p, QPalette::WindowText, pal.Fg);
  setEveryGroup(p, QPalette::Base, pal.InputBg);
  setEveryGroup(p, QPalette::AlternateBase, pal.FieldsetBg);
  setEveryGroup(p, QPalette::Text, pal.Fg);
  setEveryGroup(p, QPalette::PlaceholderText, pal.Muted);
  setEveryGroup(p, QPalette::Button, pal.ButtonBg);
  setEveryGroup(p, QPalette::ButtonText, pal.Fg);
  setEveryGroup(p, QPalette::Highlight, pal.Primary);
  setEveryGroup(p, QPalette::HighlightedText, pal.OnPrimary);
  setEveryGroup(p, QPalette::Link, pal.Legend);
  setEveryGroup(p, QPalette::LinkVisited, pal.Legend);
  setEveryGroup(p, QPalette::ToolTipBase, pal.FieldsetBg);
  setEveryGroup(p, QPalette::ToolTipText, pal.Fg);
  // Borders and bevels, strongest first: entries, boxes, separators, box fill.
  setEveryGroup(p, QPalette::Dark, pal.InputBorder);
  setEveryGroup(p, QPalette::Shadow, pal.InputBorder);
  setEveryGroup(p, QPalette::Mid, pal.FieldsetBorder);
  setEveryGroup(p, QPalette::Midlight, pal.Separator);
  setEveryGroup(p, QPalette::Light, pal.FieldsetBg);
  setEveryGroup(p, QPalette::BrightText, TextOn(pal.InputBorder));

  p.setColor(QPalette::Inactive, QPalette::Highlight, toQColor(pal.ChipBg));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, toQColor(pal.ChipFg));

  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::PlaceholderText, QPalette::HighlightedText}) {
    p.setColor(QPalette::Disabled, role, toQColor(pal.Muted));
  }
  p.setColor(QPalette::Disabled, QPalette::Base, toQColor(pal.Bg));
  p.setColor(QPalette::Disabled, QPalette::Highlight, toQColor(pal.FieldsetBorder));
  return p;
}

void applyTheme(const Palette& pal) {
  auto* style = dynamic_cast<AquaStyle*>(QApplication::style());
  if (style == nullptr) {
    style = new AquaStyle;
    QApplication::setStyle(style);  // the application takes ownership
  }
  style->setFocusRing(toQColor(pal.Focus));
  const QPalette palette = aquaTheme(pal);
  QApplication::setPalette(palette);
  QToolTip::setPalette(palette);
}

QImage tintLogo(const QImage& logo, Rgba tint) {
  QImage out = logo.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int r = qRed(line[x]);
      line[x] = qRgba(r * tint.R / 255, r * tint.G / 255, r * tint.B / 255, qAlpha(line[x]));
    }
  }
  return out;
}

const QImage& builtinLogo() {
  static const QImage logo = [] {
    initResources();
    QImageReader reader(QStringLiteral(":/logo.png"));
    const QImage image = reader.read();
    if (image.isNull()) {
      qFatal("embedded logo.png: %s", qPrintable(reader.errorString()));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
  }();
  return logo;
}

}  // namespace veldora::ui
