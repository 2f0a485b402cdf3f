// The game context and its property records: parsing authored values, change events, strict
// typed reads, duplicate ids, Initialize and Reset.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/errors.h"
#include "template/game_context_base.h"
#include "template_assets.h"

namespace template_test {

// A value kind outside the four, stored through GameContextValue::Other. Outside the unnamed
// namespace so that its type name does not depend on the compiler.
struct Catch {
    // The payload shows that the stored object itself comes back: tests below store 4 and 2 and
    // read them again.
    int fish = 0;
};

namespace {

using platform::EmptyReferenceError;
using platform::InvalidConversionError;
using Kind = GameContextValue::Kind;

// ---- Values ----

// Numbers of other types and pointers do not slip in as another kind or a boolean.
static_assert(!std::is_constructible_v<GameContextValue, double>);
// These checks run at compile time, so a constructor added later that takes one of the refused
// types through an implicit conversion stops the build rather than failing a test.
static_assert(!std::is_constructible_v<GameContextValue, unsigned>);
// A pointer converts to bool implicitly in C++, so a plain bool constructor would store a const
// int* as true. const char* stays allowed because it carries text.
static_assert(!std::is_constructible_v<GameContextValue, const int*>);
static_assert(std::is_constructible_v<GameContextValue, const char*>);

// Checks kind and text together, because the text alone is ambiguous: 2.0f prints as "2", just as
// the integer 2 would, and an empty value prints like an empty string.
TEST(GameContextValueTest, TextFormOfEveryKind) {
    struct Case {
        GameContextValue value;
        Kind kind;
        const char* text;
    };
    // A null const char* counts as Empty, the same as a bare nullptr, and not as a String of
    // length zero. For Other, the text form is the qualified type name and not the content.
    const Case cases[] = {
        {GameContextValue(), Kind::Empty, ""},
        {nullptr, Kind::Empty, ""},
        {static_cast<const char*>(nullptr), Kind::Empty, ""},
        {-3, Kind::Int, "-3"},
        {0.1f, Kind::Float, "0.1"},
        {2.0f, Kind::Float, "2"},
        {true, Kind::Bool, "True"},
        {false, Kind::Bool, "False"},
        {"ice", Kind::String, "ice"},
        {GameContextValue::Other(Catch{}), Kind::Other, "template_test::Catch"},
    };
    // The binding names follow the member order of Case, so reordering the struct silently changes
    // what each name means here.
    for (const auto& [value, kind, text] : cases) {
        EXPECT_EQ(value.GetKind(), kind) << text;
        EXPECT_EQ(value.ToText(), text);
    }
}

// The two reads answer a mismatch differently: TryGet returns a null pointer, As throws. Neither
// converts, so a stored Catch is not readable as a number or as text.
TEST(GameContextValueTest, OtherKindsReadBackOnlyAsTheirOwnType) {
    const GameContextValue value = GameContextValue::Other(Catch{4});
    // ASSERT leaves the test on null, since the next line dereferences the pointer.
    ASSERT_NE(value.TryGet<Catch>(), nullptr);
    EXPECT_EQ(value.TryGet<Catch>()->fish, 4);
    EXPECT_EQ(value.As<Catch>("haul")->fish, 4);
    EXPECT_EQ(value.TryGet<std::int32_t>(), nullptr);
    EXPECT_THROW(value.As<std::int32_t>("haul"), InvalidConversionError);
    EXPECT_THROW(value.As<std::string>("haul"), InvalidConversionError);
    // A double is another kind too: it is not read as a float.
    EXPECT_THROW(GameContextValue::Other(1.5).As<float>("speed"), InvalidConversionError);
}

// ---- Parsing authored values ----

TEST(GameContextPropertyBaseTest, ParseValueConvertsTheTextByItsType) {
    struct Case {
        ValueType type;
        const char* text;
        Kind kind;
        const char* value;  // text form of the expected value
    };
    // Text that is not a whole integer gives 0 and no error: "1.5" is not cut to 1, and
    // 99999999999 does not wrap although it exceeds 32 bits. 1e39 lies above the largest float,
    // about 3.4e38, and gives 0 rather than infinity. Numbers and booleans ignore blanks around
    // them, while a String keeps its own. Booleans ignore letter case, but "yes" and "1" read as
    // False.
    const Case cases[] = {
        {ValueType::Int, "42", Kind::Int, "42"},
        {ValueType::Int, " -7 ", Kind::Int, "-7"},
        {ValueType::Int, "+3", Kind::Int, "3"},
        {ValueType::Int, "abc", Kind::Int, "0"},
        {ValueType::Int, "1.5", Kind::Int, "0"},
        {ValueType::Int, "99999999999", Kind::Int, "0"},
        {ValueType::Int, "", Kind::Int, "0"},
        {ValueType::Float, "1.5", Kind::Float, "1.5"},
        {ValueType::Float, "1,000.5", Kind::Float, "1000.5"},
        {ValueType::Float, " 2e3 ", Kind::Float, "2000"},
        {ValueType::Float, "1,5", Kind::Float, "15"},  // ',' groups digits, it is no decimal sign
        {ValueType::Float, "fast", Kind::Float, "0"},
        {ValueType::Float, "1e39", Kind::Float, "0"},
        {ValueType::String, " Ice hole ", Kind::String, " Ice hole "},
        {ValueType::String, "", Kind::String, ""},
        {ValueType::Bool, "True", Kind::Bool, "True"},
        {ValueType::Bool, " false ", Kind::Bool, "False"},
        {ValueType::Bool, "TRUE", Kind::Bool, "True"},
        {ValueType::Bool, "yes", Kind::Bool, "False"},
        {ValueType::Bool, "1", Kind::Bool, "False"},
    };
    for (const auto& [type, text, kind, value] : cases) {
        // A fresh record for each case keeps a value left by an earlier case from hiding a parse
        // that wrote nothing.
        auto property = Declare("p", type, text);
        property->ParseValue();
        // The quotes in the message make leading and trailing blanks visible when a case fails.
        // The kind is compared as well because a failed Int and a failed Float both print "0".
        EXPECT_EQ(property->Value().GetKind(), kind) << '"' << text << '"';
        EXPECT_EQ(property->Value().ToText(), value) << '"' << text << '"';
    }
}

// Parsing notifies listeners like an ordinary write and does not compare with the old value: two
// parses of "3" give two events.
TEST(GameContextPropertyBaseTest, ParseValueWritesThroughSetValue) {
    auto property = Declare("lives", ValueType::Int, "3");
    std::vector<std::string> seen;
    // The handler reads the value during the raise, which shows that the new value is already
    // stored when listeners run.
    property->OnPropertyChanged.Subscribe(
        [&](GameContextProperty& changed) { seen.push_back(changed.Value().ToText()); });
    property->ParseValue();
    property->ParseValue();
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "3"}));
}

// An unknown type must neither throw nor write: the 5 set by hand survives the authored "7", and
// listeners hear nothing.
TEST(GameContextPropertyBaseTest, TypeOutsideTheFourLeavesTheValueUntouched) {
    auto property = Declare("odd", static_cast<ValueType>(4), "7");
    // Written before the subscription, so this write's own event is not counted.
    property->SetValue(5);
    int raised = 0;
    property->OnPropertyChanged.Subscribe([&](GameContextProperty&) { ++raised; });
    property->ParseValue();
    EXPECT_EQ(property->Value().ToText(), "5");
    EXPECT_EQ(raised, 0);
}

// Parsing the copy must not wake a listener of the original. The last parse, on the original,
// shows that its listener is still attached, so the earlier count of 0 is not due to a lost
// subscription.
TEST(GameContextPropertyBaseTest, ACopyCarriesTheDeclarationButNotTheListeners) {
    GameContextPropertyBase original("score", ValueType::Int, "9");
    int raised = 0;
    original.OnPropertyChanged.Subscribe([&](GameContextProperty&) { ++raised; });
    // Assigning to an existing object uses the copy assignment operator; initialising from the
    // original would use the copy constructor instead.
    GameContextPropertyBase copy;
    copy = original;
    copy.ParseValue();
    EXPECT_EQ(copy.Id(), "score");
    EXPECT_EQ(copy.Value().ToText(), "9");
    EXPECT_EQ(raised, 0);
    original.ParseValue();
    EXPECT_EQ(raised, 1);
}

// Names are matched with their letter case, so "bool" finds nothing although "Bool" does. A value
// without a name is turned into its number, here "9", which also keeps failure messages for such
// values readable.
TEST(TemplateEnumNamesTest, ValueTypeAndCompareOperationConvertToAndFromNames) {
    EXPECT_EQ(platform::ToName(ValueType::Float), "Float");
    EXPECT_EQ(platform::FromName<ValueType>("Bool"), ValueType::Bool);
    EXPECT_EQ(platform::FromName<ValueType>("bool"), std::nullopt);
    EXPECT_EQ(platform::ToName(CompareOperation::MoreThan), "MoreThan");
    EXPECT_EQ(platform::FromName<CompareOperation>("LessThan"), CompareOperation::LessThan);
    EXPECT_EQ(platform::ToName(static_cast<CompareOperation>(9)), "9");
}

// ---- The context ----

// A context initialised from two collections, with a log of the events it raises.
class GameContextTest : public ::testing::Test {
  protected:
    // Subscribes before a test initialises the context, so the raises of Initialize are counted
    // too unless the test clears the counter.
    GameContextTest() {
        context.OnContextChanged.Subscribe([this](GameContextBase&) { ++contextChanges; });
    }

    // Keeps the collections in the fixture because Reset needs to be given them again. The counter
    // is cleared at the end, since Initialize raises five times here: once at the start and once
    // for each of the four properties.
    void InitializeDefault() {
        collections = {
            Collection({score, speed, Declare("name", ValueType::String, "Pike")}),
            Collection({Declare("ready", ValueType::Bool, "true")}),
        };
        context.Initialize(collections);
        contextChanges = 0;
    }

    GameContextBase context;
    GameContextBase::PropertiesCollections collections;
    // Held by the fixture as well as by the collections, so that tests can compare a returned
    // pointer with the authored record and subscribe to the record directly.
    std::shared_ptr<GameContextPropertyBase> score = Declare("score", ValueType::Int, "10");
    std::shared_ptr<GameContextPropertyBase> speed = Declare("speed", ValueType::Float, "1.5");
    // Raises of OnContextChanged since the counter was last cleared.
    int contextChanges = 0;
};

// The extra listener notes which ids can be found at each raise. The first row is all false, and
// every later row has one more true, so a property is already in the map when its own raise
// happens.
TEST_F(GameContextTest, InitializeRaisesOnceBeforeAnyPropertyAndOncePerPropertyAdded) {
    std::vector<std::vector<bool>> present;  // score, speed, ready, at each raise
    context.OnContextChanged.Subscribe([&](GameContextBase& changed) {
        present.push_back({changed.GetProperty("score") != nullptr,
                           changed.GetProperty("speed") != nullptr,
                           changed.GetProperty("ready") != nullptr});
    });
    context.Initialize(
        {Collection({score, speed}), Collection({Declare("ready", ValueType::Bool, "True")})});
    EXPECT_EQ(
        present,
        (std::vector<std::vector<bool>>{
            {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}}));
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_FLOAT_EQ(context.GetFloat("speed"), 1.5f);
    EXPECT_EQ(context.GetValue<bool>("ready"), true);
}

// What was added before Initialize is dropped, so "old" is gone afterwards.
TEST_F(GameContextTest, InitializeStartsFromAnEmptyMap) {
    context.AddProperty(std::make_shared<GameContextProperty>("old", 1));
    context.Initialize({Collection({score})});
    EXPECT_EQ(context.GetProperty("old"), nullptr);
    // Compares pointers: the context hands out the collection's own record and not a copy.
    EXPECT_EQ(context.GetProperty("score"), score);
}

// The order of the collections decides: both records named "score" are parsed, but the map keeps
// the earlier one, so the read gives 10 and not 99.
TEST_F(GameContextTest, FirstDeclarationOfAnIdWinsAndTheLaterOneIsStillParsed) {
    auto later = Declare("score", ValueType::Int, "99");
    context.Initialize({Collection({score}), Collection({later, speed})});
    EXPECT_EQ(context.GetProperty("score"), score);
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_EQ(later->Value().ToText(), "99");
    EXPECT_EQ(context.GetProperty("speed"), speed);
    // Before any property, then score and speed: the loser adds nothing.
    EXPECT_EQ(contextChanges, 3);
}

// A null collection and a null record are passed over without an error or a raise. The two raises
// are the one at the start and the one for score.
TEST_F(GameContextTest, EmptyCollectionsAndDeclarationsAreSkipped) {
    context.Initialize({nullptr, Collection({nullptr, score})});
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_EQ(contextChanges, 2);
}

// A refusal shows only in the return value: no event is raised, and the offered 5 does not replace
// the stored 10. A null property is refused in the same way.
TEST_F(GameContextTest, AddPropertyRefusesATakenIdOrNothing) {
    InitializeDefault();
    EXPECT_FALSE(context.AddProperty(std::make_shared<GameContextProperty>("score", 5)));
    EXPECT_FALSE(context.AddProperty(nullptr));
    EXPECT_EQ(contextChanges, 0);
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_TRUE(context.AddProperty(std::make_shared<GameContextProperty>("bait", 2)));
    EXPECT_EQ(contextChanges, 1);
    EXPECT_EQ(context.GetInt("bait"), 2);
}

// Writes are not compared with the stored value, so a listener cannot conclude from an event that
// the value differs from before.
TEST_F(GameContextTest, WritingTheValueAlreadyStoredStillRaisesBothEvents) {
    InitializeDefault();
    int propertyChanges = 0;
    score->OnPropertyChanged.Subscribe([&](GameContextProperty&) { ++propertyChanges; });
    EXPECT_TRUE(context.SetValue("score", 10));
    EXPECT_TRUE(context.SetValue("score", 10));
    EXPECT_EQ(propertyChanges, 2);
    EXPECT_EQ(contextChanges, 2);
}

// The context and the collections share the same records, so a write through the context alters
// the record in the collection too. The authored text is separate from that value, which is why
// Reset can bring it back.
TEST_F(GameContextTest, AWriteChangesTheCollectionsOwnRecord) {
    InitializeDefault();
    context.SetValue("score", 25);
    EXPECT_EQ(score->Value().ToText(), "25");
    // The property's event comes first, then the context's.
    std::vector<std::string> order;
    // Both listeners are added after the first write, so the log holds only the raises of the
    // second.
    score->OnPropertyChanged.Subscribe([&](GameContextProperty&) { order.push_back("property"); });
    context.OnContextChanged.Subscribe([&](GameContextBase&) { order.push_back("context"); });
    context.SetValue("score", 26);
    EXPECT_EQ(order, (std::vector<std::string>{"property", "context"}));
}

// Writing does not create a property: SetValue returns false for an unknown id, and AddProperty is
// the way to add one.
TEST_F(GameContextTest, WritingAnAbsentIdIsRefusedWithoutAnEvent) {
    InitializeDefault();
    EXPECT_FALSE(context.SetValue("missing", 1));
    EXPECT_EQ(contextChanges, 0);
}

// The context writes through the property's virtual SetValue, hands its false back to the caller
// and then raises no change event.
TEST_F(GameContextTest, ARefusingPropertyMakesTheWriteFail) {
    // The inherited constructor puts the 1 in place; after that the override turns down each
    // write.
    struct Locked : GameContextProperty {
        using GameContextProperty::GameContextProperty;
        bool SetValue(GameContextValue) override { return false; }
    };
    context.AddProperty(std::make_shared<Locked>("locked", 1));
    // AddProperty has raised an event itself, so the counter is cleared to look at the refused
    // write alone.
    contextChanges = 0;
    EXPECT_FALSE(context.SetValue("locked", 2));
    EXPECT_EQ(contextChanges, 0);
    EXPECT_EQ(context.GetInt("locked"), 1);
}

// The declared type guides the parsing of authored text and does not limit later writes: score is
// declared as Int, yet takes an object and then a text. A read with the wrong type is where the
// difference shows.
TEST_F(GameContextTest, AnyKindMayBeWrittenToAProperty) {
    InitializeDefault();
    EXPECT_TRUE(context.SetValue("score", GameContextValue::Other(Catch{2})));
    EXPECT_EQ(context.GetValue<Catch>("score")->fish, 2);
    EXPECT_TRUE(context.SetValue("score", "ten"));
    EXPECT_EQ(context.GetValue<std::string>("score"), "ten");
}

// Strict reads tell two failures apart. An absent id or a property without a value gives
// EmptyReferenceError, and a value of another kind gives InvalidConversionError. Numbers are not
// converted either: the integer 10 cannot be read as a float, nor 1.5 as an integer.
TEST_F(GameContextTest, StrictReadsFailOnAbsentEmptyOrOtherKinds) {
    InitializeDefault();
    // Built without a value, so the id is found but there is nothing to read.
    context.AddProperty(std::make_shared<GameContextProperty>("unset"));
    context.AddProperty(
        std::make_shared<GameContextProperty>("haul", GameContextValue::Other(Catch{})));
    enum class Outcome { Reads, Empty, WrongKind };
    struct Case {
        const char* id;
        const char* readAs;
        Outcome outcome;
    };
    const Case cases[] = {
        {"score", "Int", Outcome::Reads},       {"speed", "Float", Outcome::Reads},
        {"ready", "Bool", Outcome::Reads},      {"speed", "Int", Outcome::WrongKind},
        {"score", "Float", Outcome::WrongKind}, {"name", "Bool", Outcome::WrongKind},
        {"haul", "Int", Outcome::WrongKind},    {"missing", "Int", Outcome::Empty},
        {"missing", "Float", Outcome::Empty},   {"unset", "Int", Outcome::Empty},
        {"unset", "Bool", Outcome::Empty},
    };
    // A type cannot be a table column, so the name in readAs picks the call. Names other than
    // "Int" and "Float" fall through to the bool read, so new rows must spell those two exactly.
    const auto read = [&](const Case& c) {
        const std::string kind = c.readAs;
        if (kind == "Int") {
            // The cast discards the result on purpose, since only the presence or absence of an
            // exception matters here.
            static_cast<void>(context.GetInt(c.id));
        } else if (kind == "Float") {
            static_cast<void>(context.GetFloat(c.id));
        } else {
            static_cast<void>(context.GetValue<bool>(c.id));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " as " + c.readAs);
        switch (c.outcome) {
            case Outcome::Reads:
                EXPECT_NO_THROW(read(c));
                break;
            case Outcome::Empty:
                EXPECT_THROW(read(c), EmptyReferenceError);
                break;
            case Outcome::WrongKind:
                EXPECT_THROW(read(c), InvalidConversionError);
                break;
        }
    }
}

// Text reads are more lenient than the strict ones: an absent or empty property gives nullopt
// where GetInt throws. A value of another kind still throws, so 10 is not turned into "10".
TEST_F(GameContextTest, TextReadsGiveEmptyForAbsentOrEmptyAndFailOnOtherKinds) {
    InitializeDefault();
    context.AddProperty(std::make_shared<GameContextProperty>("unset"));
    EXPECT_EQ(context.GetValue<std::string>("name"), "Pike");
    EXPECT_EQ(context.GetValue<std::string>("missing"), std::nullopt);
    EXPECT_EQ(context.GetValue<std::string>("unset"), std::nullopt);
    EXPECT_THROW(context.GetValue<std::string>("score"), InvalidConversionError);
    // The read without a type does not throw for an absent id but returns an Empty value.
    EXPECT_TRUE(context.GetValue("missing").IsEmpty());
}

TEST_F(GameContextTest, ReadErrorsNameThePropertyAndTheKinds) {
    InitializeDefault();
    // EXPECT_THROW checks only the type of the exception, so the message needs a try block of its
    // own.
    try {
        static_cast<void>(context.GetInt("speed"));
        // Reached only when the read did not throw; without it the test would then pass with
        // nothing checked.
        FAIL() << "no error";
    } catch (const InvalidConversionError& error) {
        EXPECT_STREQ(error.what(), "context property 'speed' holds a Float; it was read as Int");
    }
}

// The read and the write together raise one event: 10 + 5 gives 15 with a single change.
TEST_F(GameContextTest, AddToIntWritesTheSumOnce) {
    InitializeDefault();
    context.AddToInt("score", 5);
    EXPECT_EQ(context.GetInt("score"), 15);
    EXPECT_EQ(contextChanges, 1);
    // The sum wraps: 2147483647 + 1 gives -2147483648. Plain signed addition that overflows is
    // undefined in C++, so an implementation has to form the sum in a way that is defined to wrap,
    // for example in unsigned arithmetic.
    context.SetValue("score", std::numeric_limits<std::int32_t>::max());
    context.AddToInt("score", 1);
    EXPECT_EQ(context.GetInt("score"), std::numeric_limits<std::int32_t>::min());
}

// The read comes first and throws the same errors as GetInt, so a failed addition leaves speed at
// 1.5 and raises nothing.
TEST_F(GameContextTest, AddToIntFailsInTheReadBeforeWriting) {
    InitializeDefault();
    EXPECT_THROW(context.AddToInt("missing", 1), EmptyReferenceError);
    EXPECT_THROW(context.AddToInt("speed", 1), InvalidConversionError);
    EXPECT_FLOAT_EQ(context.GetFloat("speed"), 1.5f);
    EXPECT_EQ(contextChanges, 0);
}

// Expects four raises and not five, because Reset has no raise at the start as Initialize does.
// speed was not altered, but it is parsed and counted like the others.
TEST_F(GameContextTest, ResetRestoresTheAuthoredValuesWithOneChangePerProperty) {
    InitializeDefault();
    context.SetValue("score", 3);
    context.SetValue("name", "Perch");
    context.SetValue("ready", false);
    contextChanges = 0;
    context.Reset(collections);
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_EQ(context.GetValue<std::string>("name"), "Pike");
    EXPECT_EQ(context.GetValue<bool>("ready"), true);
    EXPECT_EQ(contextChanges, 4);
}

// Reset parses both records named "score", but only the one the context holds raises the context's
// event, hence a count of 1.
TEST_F(GameContextTest, ResetOnlyReparsesADeclarationThatLostItsId) {
    auto later = Declare("score", ValueType::Int, "99");
    collections = {Collection({score}), Collection({later})};
    context.Initialize(collections);
    context.SetValue("score", 1);
    // Writes to the record directly, past the context, so the 99 at the end can come only from a
    // new parse.
    later->SetValue(2);
    contextChanges = 0;
    context.Reset(collections);
    EXPECT_EQ(context.GetInt("score"), 10);
    EXPECT_EQ(later->Value().ToText(), "99");
    EXPECT_EQ(contextChanges, 1);
}

}  // namespace
}  // namespace template_test
