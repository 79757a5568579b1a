/*
 * Keeps the table of authored component types and turns JSON into field values and back. Static
 * initialisers fill the table through Register; content readers then look a type up and call a
 * field's read function, and DumpComponent calls each field's show function. Those functions end
 * in the Kind specialisations below, which share the helpers for numbers, colours and text. A
 * reader returns an empty string on success or the problem text, and writes its output only once
 * the value has passed its checks, so a refused value leaves the old one in place.
 */
#include "platform/authoring.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

namespace soiree {
namespace {

struct Registry {
    // The transparent comparator lets FindType search with a string_view without building a
    // std::string.
    std::map<std::string, AuthoredType, std::less<>> byName;
    // Points into the nodes of byName, which std::map never moves on insertion. Erasing an entry
    // there would leave a dangling pointer here.
    std::map<std::type_index, const AuthoredType*> byType;
};

Registry& TheRegistry() {
    // Built on first use, because Register runs from static initialisers of other source files,
    // whose order is not fixed.
    static Registry registry;
    return registry;
}

// Six significant digits without trailing zeros: 0.5 gives "0.5" and 1000 gives "1000".
std::string NumberText(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

}  // namespace

const AuthoredField* AuthoredType::FindField(std::string_view fieldName) const {
    for (const AuthoredField& field : fields) {
        // An empty read marks a Shown field, so content naming one gets the same nullptr as for an
        // unknown field.
        if (field.name == fieldName && field.read)
            return &field;
    }
    return nullptr;
}

std::string AuthoredType::FieldNames() const {
    std::string names;
    for (const AuthoredField& field : fields) {
        if (field.read)
            names += (names.empty() ? "" : ", ") + field.name;
    }
    return names.empty() ? "none" : names;
}

bool Authoring::Register(AuthoredType type) {
    Registry& registry = TheRegistry();
    // Copied before the move below, since the name is still needed as the key and for the error
    // message.
    const std::string name = type.name;
    auto [at, inserted] = registry.byName.emplace(name, std::move(type));
    if (!inserted) {
        // Two declarations of one name: a build mistake that no content could work around.
        std::fprintf(stderr, "soiree: the component type %s is declared twice\n", name.c_str());
        std::abort();
    }
    // Takes the address of the stored entry, not of the parameter, which dies on return. If one
    // C++ type is declared under two names, lookup by type gives the later one.
    registry.byType[at->second.type] = &at->second;
    return true;
}

const AuthoredType* Authoring::FindType(std::string_view name) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &found->second;
}

const AuthoredType* Authoring::FindType(std::type_index type) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

std::vector<std::string> Authoring::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().byName) names.push_back(name);
    return names;
}

AuthoredJson DumpComponent(const Component& component) {
    // Matches the exact type only: a class derived from a declared type needs its own declaration.
    const AuthoredType* type = Authoring::FindType(typeid(component));
    if (type == nullptr)
        return nullptr;
    AuthoredJson fields = AuthoredJson::object();
    // Indexing creates the key with a null value, which show then fills in. Read-only fields are
    // included.
    for (const AuthoredField& field : type->fields) field.show(component, fields[field.name]);
    return fields;
}

namespace authored {

std::string ValueText(const AuthoredJson& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "an array";
    return value.dump();
}

std::string MustBe(std::string_view what, const AuthoredJson& value) {
    return "must be " + std::string(what) + " (got " + ValueText(value) + ")";
}

// The pointer refers to the string inside `value`, so it is valid only while that value lives
// unchanged.
const std::string* TextOf(const AuthoredJson& value) {
    return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

bool IsNull(const AuthoredJson& value) {
    return value.is_null();
}

std::string ReadArraySize(const AuthoredJson& value, size_t& size) {
    if (!value.is_array())
        return MustBe("an array", value);
    size = value.size();
    return {};
}

// Does no bounds check: the caller must keep index below the size that ReadArraySize gave.
const AuthoredJson& ElementAt(const AuthoredJson& array, size_t index) {
    return array[index];
}

// Turns the null slot of a dump into an array, so that an empty vector shows as [] and not as
// null.
void ShowEmptyArray(AuthoredJson& out) {
    out = AuthoredJson::array();
}

// The next append may reallocate the array and invalidate the returned reference, so fill each
// element before adding another.
AuthoredJson& AppendElement(AuthoredJson& array) {
    array.push_back(nullptr);
    return array.back();
}

// The upper bound is always inclusive; only the lower one can be exclusive. With
// PositiveUpTo(1000), 1000 passes, while 0 gives "must be more than 0 and at most 1000".
std::string CheckNumber(double number, const NumberCheck& check) {
    const bool low = check.minExclusive ? number <= check.min : number < check.min;
    if (!low && number <= check.max)
        return {};
    if (check.min == 0.0 && check.max == std::numeric_limits<double>::infinity()) {
        return check.minExclusive ? "must be positive" : "must not be negative";
    }
    if (check.minExclusive) {
        return "must be more than " + NumberText(check.min) + " and at most " + NumberText(check.max);
    }
    return "must be between " + NumberText(check.min) + " and " + NumberText(check.max);
}

namespace {

std::string ReadNumber(const AuthoredJson& value, double& number, const NumberCheck& check) {
    if (!value.is_number())
        return "must be a number (got " + ValueText(value) + ")";
    const double read = value.get<double>();
    // Written as a negated <= so that NaN fails too. It comes before CheckNumber, which lets
    // infinity through when there is no upper limit.
    if (!(std::fabs(read) <= FLT_MAX))
        return "out of range of a 32-bit float (got " + ValueText(value) + ")";
    if (std::string problem = CheckNumber(read, check); !problem.empty()) {
        return problem + " (got " + ValueText(value) + ")";
    }
    number = read;
    return {};
}

std::string ReadWhole(const AuthoredJson& value, int32_t& number, const NumberCheck& check) {
    if (!value.is_number())
        return "must be a whole number (got " + ValueText(value) + ")";
    const double read = value.get<double>();
    // A float that holds a whole value is accepted: 3.0 reads as 3, while 3.5 is refused.
    if (value.is_number_float() && read != std::floor(read)) {
        return "must be a whole number (got " + ValueText(value) + ")";
    }
    // Unsigned values are compared as integers, the others as doubles, which hold both 32-bit
    // limits exactly. This must precede the cast at the end, as converting an out-of-range double
    // to an integer is undefined.
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                 : read >= INT32_MIN && read <= INT32_MAX;
    if (!fits)
        return "must fit a signed 32-bit integer (got " + ValueText(value) + ")";
    if (std::string problem = CheckNumber(read, check); !problem.empty()) {
        return problem + " (got " + ValueText(value) + ")";
    }
    number = static_cast<int32_t>(read);
    return {};
}

std::string ReadColor(const AuthoredJson& value, Color& color) {
    // Anything but a string becomes empty text and fails the length test below.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // Every digit is checked here because strtoul would accept a sign or stop quietly at a bad
    // character. "#FF8000FF" passes and becomes 0xFF8000FF.
    const bool wellFormed = text.size() == 9 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed)
        return "must be a colour \"#RRGGBBAA\" (got " + ValueText(value) + ")";
    color = Color::FromHex(static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)));
    return {};
}

}  // namespace

std::string ReadNumbers(const AuthoredJson& value, float* numbers, size_t count, const NumberCheck& check) {
    if (!value.is_array() || value.size() != count) {
        return "must be an array of " + std::to_string(count) + " numbers (got " + ValueText(value) + ")";
    }
    // Collects the numbers first, so a bad later element does not leave a half-written vector. The
    // buffer limits count to 4.
    float read[4] = {};
    for (size_t index = 0; index < count; ++index) {
        double number = 0.0;
        std::string problem = ReadNumber(value[index], number, check);
        if (!problem.empty())
            return ElementProblem(index, problem);
        read[index] = static_cast<float>(number);
    }
    std::copy(read, read + count, numbers);
    return {};
}

// Prefixes stack up for nested arrays: a bad first number in the third Vector3 of a list reads
// "[2]: [0]: must be a number ...".
std::string ElementProblem(size_t index, const std::string& problem) {
    // Appended piece by piece: g++ 12 at -O3 misreads a literal joined to a temporary as an overlapping copy.
    std::string text = "[";
    text += std::to_string(index);
    text += "]: ";
    text += problem;
    return text;
}

std::string Kind<float>::Read(const AuthoredJson& value, float& out, const NumberCheck& check,
                              AuthoringContext&) {
    double number = 0.0;
    std::string problem = ReadNumber(value, number, check);
    if (problem.empty())
        out = static_cast<float>(number);
    return problem;
}
void Kind<float>::Show(float value, AuthoredJson& out) {
    // JSON stores the float as a double, so 0.1f is dumped as 0.10000000149011612.
    out = value;
}

std::string Kind<int>::Read(const AuthoredJson& value, int& out, const NumberCheck& check,
                            AuthoringContext&) {
    return ReadWhole(value, out, check);
}
void Kind<int>::Show(int value, AuthoredJson& out) {
    out = value;
}

std::string Kind<bool>::Read(const AuthoredJson& value, bool& out, const NumberCheck&, AuthoringContext&) {
    // Numbers are not converted: 0 and 1 are refused.
    if (!value.is_boolean())
        return MustBe("true or false", value);
    out = value.get<bool>();
    return {};
}
void Kind<bool>::Show(bool value, AuthoredJson& out) {
    out = value;
}

std::string Kind<std::string>::Read(const AuthoredJson& value, std::string& out, const NumberCheck&,
                                    AuthoringContext&) {
    const std::string* text = TextOf(value);
    if (text == nullptr)
        return MustBe("a text", value);
    out = *text;
    return {};
}
void Kind<std::string>::Show(std::string_view value, AuthoredJson& out) {
    out = value;
}

std::string Kind<Vector2>::Read(const AuthoredJson& value, Vector2& out, const NumberCheck& check,
                                AuthoringContext&) {
    // Writes through &out.x as an array, which relies on y directly following x; Vector3 below
    // needs the same of x, y and z.
    return ReadNumbers(value, &out.x, 2, check);
}
void Kind<Vector2>::Show(const Vector2& value, AuthoredJson& out) {
    out = AuthoredJson::array({value.x, value.y});
}

std::string Kind<Vector3>::Read(const AuthoredJson& value, Vector3& out, const NumberCheck& check,
                                AuthoringContext&) {
    return ReadNumbers(value, &out.x, 3, check);
}
void Kind<Vector3>::Show(const Vector3& value, AuthoredJson& out) {
    out = AuthoredJson::array({value.x, value.y, value.z});
}

std::string Kind<Color>::Read(const AuthoredJson& value, Color& out, const NumberCheck&, AuthoringContext&) {
    return ReadColor(value, out);
}
void Kind<Color>::Show(const Color& color, AuthoredJson& out) {
    auto channel = [](float value) {
        // Clamping keeps each channel to two hex digits, so the text fits its 10 bytes and
        // ReadColor can read it back. 0.5 becomes 127.5, rounds to 128 and prints as 80; 1.7
        // prints as FF.
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b), channel(color.a));
    out = text;
}

std::string Kind<Template>::Read(const AuthoredJson& value, Template& out, const NumberCheck&,
                                 AuthoringContext& context) {
    const std::string* text = TextOf(value);
    if (text == nullptr)
        return MustBe("a template's name", value);
    // Looked up at once, unlike a scene reference, which is deferred: the template must already be
    // available when the field is read.
    std::shared_ptr<const Template> found = context.Asset<Template>(*text);
    if (!found)
        return "no template named " + value.dump();
    out = *found;
    return {};
}
void Kind<Template>::Show(const Template& value, AuthoredJson& out) {
    out = value.name;
}

std::string ReferenceProblem(const std::string& path, bool objectFound, std::string_view componentType) {
    if (!objectFound)
        return "no object at \"" + path + "\"";
    // Drops the namespace: "soiree::MeshRenderer" becomes "MeshRenderer". Without a colon, rfind
    // gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return "\"" + path + "\" has no " + std::string(componentType.substr(componentType.rfind(':') + 1));
}

// An unset reference shows as null, the same value that clears a Ref when content is read.
void ShowReference(const GameObject* object, AuthoredJson& out) {
    if (object == nullptr)
        out = nullptr;
    else
        out = object->AddressPath();
}

}  // namespace authored
}  // namespace soiree
