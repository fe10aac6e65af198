/*
 * Tests that error text comes out the same whether it is taken inside a catch handler or later
 * from a saved exception_ptr. The program's own error carries an "Exception: " prefix. A standard
 * exception gives its description, a JSON parse failure gives a fixed phrase instead of a message
 * that would quote the input, and anything else thrown gives "unknown error".
 */
#include "domain/error_text.h"

#include "domain/app_error.h"

#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

// What reaches log lines and messages of an error: the program's own text form, a standard
// description, and never the text a JSON parser was reading.
class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void textOfWhatWasThrown_data() {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("expected");

        QTest::newRow("own error")
            << std::function<void()>([] { throw AppError(QStringLiteral("No space left")); })
            << "Exception: No space left";
        QTest::newRow("standard error")
            << std::function<void()>([] { throw std::out_of_range("index 3 is out of range"); })
            << "index 3 is out of range";
        // The unterminated string makes parse throw, and the expected text stands in for the
        // parser's own message.
        QTest::newRow("JSON parser, which quotes its input") << std::function<void()>([] {
            const auto parsed = nlohmann::json::parse("{\"label\": \"unterminated");
            Q_UNUSED(parsed);
        }) << "JSON parse error";
        // A thrown int is not a std::exception, so no description can be read from it.
        QTest::newRow("not an exception")
            << std::function<void()>([] { throw 42; }) << "unknown error";
    }

    // currentErrorText has to be called while the handler is active. errorText is given the saved
    // exception_ptr after the handler has ended, and both must agree.
    void textOfWhatWasThrown() {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, expected);

        QString caught;
        std::exception_ptr failure;
        try {
            fail();
        } catch (...) {
            caught = currentErrorText();
            failure = std::current_exception();
        }

        QCOMPARE(caught, expected);
        QCOMPARE(errorText(failure), expected);
    }
};

QTEST_APPLESS_MAIN(ErrorTextTest)

#include "error_text_test.moc"
