// Text fields built apart (and already measured) take the theme of the window they are placed in.
#include "support/test_main.h"

#include "core/design/design_harness.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_number_field.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

enum class Kind { textField, numberField, textArea };

// The field and the widget whose palette shows its text colour.
std::pair<QWidget *, QWidget *> makeField(Kind kind)
{
    switch (kind) {
    case Kind::textField: {
        auto *f = new LarkTextField(LarkTextFieldConfig{.hint = QStringLiteral("Message")});
        return {f, f->lineEdit()};
    }
    case Kind::numberField: {
        auto *f = new LarkNumberField(LarkNumberFieldConfig{.unit = QStringLiteral("kg")});
        return {f, f->lineEdit()};
    }
    case Kind::textArea: {
        auto *f = new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us")});
        return {f, f->edit()};
    }
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestFieldsJoinAWindow : public QObject {
    Q_OBJECT

private slots:
    void fieldReadsTheDarkWindowItJoins_data();
    void fieldReadsTheDarkWindowItJoins();
};

void TestFieldsJoinAWindow::fieldReadsTheDarkWindowItJoins_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("inContainer");
    QTest::newRow("text field, alone") << Kind::textField << false;
    QTest::newRow("text field, in a column") << Kind::textField << true;
    QTest::newRow("number field, alone") << Kind::numberField << false;
    QTest::newRow("number field, in a column") << Kind::numberField << true;
    QTest::newRow("text area, alone") << Kind::textArea << false;
    QTest::newRow("text area, in a column") << Kind::textArea << true;
}

void TestFieldsJoinAWindow::fieldReadsTheDarkWindowItJoins()
{
    QFETCH(Kind, kind);
    QFETCH(bool, inContainer);
    auto [field, edit] = makeField(kind);
    QWidget *placed = field;
    if (inContainer) {
        placed = new QWidget;
        (new QVBoxLayout(placed))->addWidget(field);
    }
    // Measured before it is placed, as a parent's layout does: polished while still light.
    placed->ensurePolished();
    placed->adjustSize();
    QCOMPARE(edit->palette().color(QPalette::Text), LarkColors::light().ink);

    DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF6B4A));
    host.add(placed);
    QCOMPARE(edit->palette().color(QPalette::Text), LarkColors::dark().ink);

    // And back out of the window into a light one.
    DesignHost light(adaptiveTheme(Brightness::light, 0xFFFF6B4A));
    light.add(placed);
    QCOMPARE(edit->palette().color(QPalette::Text), LarkColors::light().ink);
}

LARK_TEST_MAIN(TestFieldsJoinAWindow)
#include "tst_fields_join_a_window.moc"
