#include "ui/result_area.h"

#include <QLayout>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace veldora::ui {

QWidget* resultArea(const QString& name) {
  auto* area = new QWidget;
  area->setObjectName(name);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  return area;
}

void replaceResults(QWidget& area, QWidget* content) {
  QLayout* column = area.layout();
  // The content holds only labels and cards, never the widget whose signal runs this, so it
  // can go at once.
  while (QLayoutItem* item = column->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (content != nullptr) {
    column->addWidget(content);
    content->show();
  }
  column->activate();
}

}  // namespace veldora::ui
