// The stored text form of vectors: "x|y|z" with at most 7 significant digits per component, and
// reading it back with the two format errors quoting exactly what failed.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "core/errors.h"
#include "parameter_editor/ui_configurator.h"
#include "widget_templates.h"

namespace editor_test {
namespace {

// Pins the stored format, since texts saved earlier must still be readable later.
TEST(Vector3TextTest, SerializeJoinsTheGeneralFormsWithBars) {
    struct Case {
        glm::vec3 vector;
        const char* text;
    };
    // 12345678 has eight digits, so it is rounded to seven and written as 1.234568E+07. The
    // exponent has a sign and at least two digits, as in 1E-05.
    const Case cases[] = {
        {{1.0f, 2.5f, -3.0f}, "1|2.5|-3"},
        {{1.0f / 3.0f, 1e10f, -0.02f}, "0.3333333|1E+10|-0.02"},
        {{0.0f, 12345678.0f, 0.00001f}, "0|1.234568E+07|1E-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIConfigurator::SerializeVector3(c.vector), c.text);
    }
}

TEST(Vector3TextTest, DeserializeReadsThreeFloats) {
    struct Case {
        const char* text;
        glm::vec3 vector;
    };
    // Each part is read as a float field would read it, so tabs and blanks around a number are
    // fine, and 1,000 is one thousand.
    const Case cases[] = {
        {"1|2.5|-3", {1.0f, 2.5f, -3.0f}},
        {" 1 |+2e3\t|-.5", {1.0f, 2000.0f, -0.5f}},  // white space, signs, exponents
        {"1,000|0|1E+10", {1000.0f, 0.0f, 1e10f}},   // group separators
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIConfigurator::DeserializeVector3(c.text), c.vector) << c.text;
    }
    const glm::vec3 third(1.0f / 3.0f, -7.25f, 3e-8f);
    const glm::vec3 back =
        UIConfigurator::DeserializeVector3(UIConfigurator::SerializeVector3(third));
    // Compares texts and not vectors, because one third loses digits on the way out. What must
    // hold is that a second round trip changes nothing more.
    EXPECT_EQ(UIConfigurator::SerializeVector3(back), UIConfigurator::SerializeVector3(third));
}

TEST(Vector3TextTest, DeserializeFailuresQuoteTheInputOrTheFailingPart) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The number of parts is checked first and quotes the whole input; only then are the parts
    // read from left to right, and the first bad one is quoted alone. An empty part between two
    // bars still counts as an element, so it fails in the second way.
    const Case cases[] = {
        {"1|2", "Vector3 parse error. Input string \"1|2\" does not contain 3 elements."},
        {"1|2|3|4", "Vector3 parse error. Input string \"1|2|3|4\" does not contain 3 elements."},
        {"", "Vector3 parse error. Input string \"\" does not contain 3 elements."},
        {"1;2;3", "Vector3 parse error. Input string \"1;2;3\" does not contain 3 elements."},
        {"1|x|3", "Float parse error while trying to parse Vector3 element \"x\"."},
        {"1||3", "Float parse error while trying to parse Vector3 element \"\"."},
        {"a|b|c", "Float parse error while trying to parse Vector3 element \"a\"."},
        {"1|2|3 4", "Float parse error while trying to parse Vector3 element \"3 4\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            UIConfigurator::DeserializeVector3(c.text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const platform::FormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace editor_test
