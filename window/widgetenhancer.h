#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class QWindow;
class QMouseEvent;

// Makes a frameless widget movable and resizable with the mouse and paints a
// nine-slice skin whose transparent pixels cut the widget's shape.
class WidgetEnhancer : public QObject
{
    Q_OBJECT
public:
    enum HitZone { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Client };
    enum DragOperation { NoDrag, Move, Resize };

    static WidgetEnhancer* attach(QWidget* widget, bool movable, bool resizable);

    void setBorderImage(const QString& path, int top, int right, int bottom, int left);

    static HitZone hitZone(const QSize& size, const QPoint& point);
    static DragOperation dragOperation(HitZone zone, bool movable, bool resizable);
    static Qt::CursorShape cursorShape(HitZone zone, bool resizable);
    // Geometry after dragging the zone's edges so the cursor sits at globalPos.
    QRect resizeGeometry(const QPoint& globalPos) const;
    // The window edges a border zone drags; none for the client area.
    static Qt::Edges zoneEdges(HitZone zone);

    // Hands a move (no edges, once a press has moved the pointer by the drag
    // distance) or a resize of the given edges (at the press) to the window
    // manager, which alone can move windows on some display servers and
    // snaps and tiles them on others. Returns false when the platform cannot;
    // the enhancer then drags the window itself. Tests replace the call; an
    // empty function restores the real one.
    using SystemDragCall = std::function<bool(QWindow* window, Qt::Edges edges)>;
    static void setSystemDragCall(SystemDragCall call);

public slots:
    void deleteEnhancer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WidgetEnhancer(QWidget* widget, bool movable, bool resizable);

    void onPress(QMouseEvent* event);
    void onRelease(QMouseEvent* event);
    void onMove(QMouseEvent* event);
    void paintSkin();

    QWidget* m_widget;
    bool m_movable;
    bool m_resizable;
    HitZone m_dragZone = None;
    // A press that moves the window once the pointer has gone far enough.
    bool m_movePending = false;
    QPoint m_pressGlobal;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_pressFromRight = 0;
    int m_pressFromBottom = 0;
    // The skin as read for the screen the widget was last painted on.
    QString m_skinPath;
    QPixmap m_skin;
    qreal m_skinReadFor = 1.0;
    int m_borderTop = 0;
    int m_borderRight = 0;
    int m_borderBottom = 0;
    int m_borderLeft = 0;
};
