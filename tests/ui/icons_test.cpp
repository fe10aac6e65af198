#include "ui/icons.h"

#include <QFont>
#include <QMetaProperty>
#include <QRawFont>
#include <QTest>

// Every named glyph the screens use is one the icon font draws, and no two names share one: a
// mistyped code point shows as a blank or as another name's glyph, which no other test sees.
class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fontHasGlyph_data();
    void fontHasGlyph();
    void namesAreDistinct();

private:
    QRawFont _font;
};

namespace {
// The code points by name, as QML reads them.
QList<std::pair<QString, int>> namedCodePoints() {
    Icons icons;
    const QMetaObject& meta = Icons::staticMetaObject;
    QList<std::pair<QString, int>> named;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        named.append({QString::fromLatin1(property.name()), property.read(&icons).toInt()});
    }
    return named;
}
} // namespace

void IconsTest::initTestCase() {
    _font = QRawFont::fromFont(QFont(QStringLiteral("Material Icons")));
    QCOMPARE(_font.familyName(), QStringLiteral("Material Icons"));
    QVERIFY(!namedCodePoints().isEmpty());
}

void IconsTest::fontHasGlyph_data() {
    QTest::addColumn<int>("codePoint");
    for (const auto& [name, codePoint] : namedCodePoints())
        QTest::newRow(qPrintable(name)) << codePoint;
}

void IconsTest::fontHasGlyph() {
    QFETCH(int, codePoint);
    QVERIFY2(_font.supportsCharacter(static_cast<uint>(codePoint)),
             qPrintable(QStringLiteral("U+%1").arg(codePoint, 4, 16)));
}

void IconsTest::namesAreDistinct() {
    QHash<int, QString> seen;
    for (const auto& [name, codePoint] : namedCodePoints()) {
        QVERIFY2(!seen.contains(codePoint),
                 qPrintable(QStringLiteral("%1 and %2").arg(seen.value(codePoint), name)));
        seen.insert(codePoint, name);
    }
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
