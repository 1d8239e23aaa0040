#pragma once
// Draws a widget and its subtree through a 5-by-4 colour matrix (greyscale, tints).

#include <QGraphicsEffect>
#include <array>

class ColorMatrixEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // Row-major, four rows (R, G, B, A out) of five (R, G, B, A in, offset in 0..255 units),
    // applied to unpremultiplied colours.
    using Matrix = std::array<float, 20>;
    static Matrix identity();
    // Red, green and blue all become 0.2126 R + 0.7152 G + 0.0722 B; alpha kept.
    static Matrix luminance();

    explicit ColorMatrixEffect(Matrix matrix = identity(), QObject *parent = nullptr);
    void setMatrix(const Matrix &matrix);
    const Matrix &matrix() const { return m_matrix; }

    static QImage apply(const QImage &image, const Matrix &matrix);

protected:
    void draw(QPainter *painter) override;

private:
    Matrix m_matrix;
};
