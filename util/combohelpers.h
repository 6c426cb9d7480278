/*
 * Declares the combo fillers, selectors and row builders. Each fill and select call is meant to be
 * used as a pair, since selectColor expects the item layout that fillColors creates.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QSlider;
class QSpinBox;

// Fillers and selectors shared by the subtitle and watermark tabs.
QIcon colorSwatch(const QColor& color);
void fillFontFamilies(QComboBox* combo);
void fillFontStyles(QComboBox* combo);
void fillFontSizes(QComboBox* combo);
void fillColors(QComboBox* combo);
void selectColor(QComboBox* combo, const QColor& color);
void selectItemByData(QComboBox* combo, int value);
void selectFontSize(QComboBox* combo, int size);
void setComboText(QComboBox* combo, const QString& text);
QComboBox* addComboRow(QFormLayout* layout, int row, const QString& label);
void addSliderRow(QGridLayout* layout, int row, const QString& label, QSlider** slider, QSpinBox** spinBox);
