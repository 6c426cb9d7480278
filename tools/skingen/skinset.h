#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The generated files, keyed by their path relative to the resources folder
// ("images/logo.png", "share/icons/MenuApple.png"). Kept sorted so every run
// writes and lists them in the same order.
class SkinSet
{
public:
    void addPng(const QString& relPath, const QImage& image);
    // A Windows icon holding one picture per size.
    void addIco(const QString& relPath, const QList<QImage>& sizes);
    // A drawing kept as text (an SVG), written as is.
    void addText(const QString& relPath, const QByteArray& text);

    // The pictures; textPaths() the drawings kept as text.
    QStringList paths() const;
    QStringList textPaths() const;
    bool contains(const QString& relPath) const;
    QImage image(const QString& relPath) const;
    bool writeAll(const QString& root) const;

private:
    QMap<QString, QList<QImage>> m_files;
    QMap<QString, QByteArray> m_texts;
};
