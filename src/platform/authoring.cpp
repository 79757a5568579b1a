#include "platform/authoring.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace soiree {
namespace {

struct Registry {
    std::map<std::string, AuthoredType, std::less<>> byName;
    std::map<std::type_index, const AuthoredType*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string NumberText(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

}  // namespace

const AuthoredField* AuthoredType::FindField(std::string_view fieldName) const {
    for (const AuthoredField& field : fields) {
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
    const std::string name = type.name;
    auto [at, inserted] = registry.byName.emplace(name, std::move(type));
    if (!inserted) {
        // Two declarations of one name: a build mistake that no content could work around.
        std::fprintf(stderr, "soiree: the component type %s is declared twice\n", name.c_str());
        std::abort();
    }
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
    const AuthoredType* type = Authoring::FindType(typeid(component));
    if (type == nullptr)
        return nullptr;
    AuthoredJson fields = AuthoredJson::object();
    for (const AuthoredField& field : type->fields) fields[field.name] = field.show(component);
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

std::string ReadNumber(const AuthoredJson& value, double& number, const NumberCheck& check) {
    if (!value.is_number())
        return "must be a number (got " + ValueText(value) + ")";
    const double read = value.get<double>();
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
    if (value.is_number_float() && read != std::floor(read)) {
        return "must be a whole number (got " + ValueText(value) + ")";
    }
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

std::string ReadNumbers(const AuthoredJson& value, float* numbers, size_t count, const NumberCheck& check) {
    if (!value.is_array() || value.size() != count) {
        return "must be an array of " + std::to_string(count) + " numbers (got " + ValueText(value) + ")";
    }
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

std::string ElementProblem(size_t index, const std::string& problem) {
    // Appended piece by piece: g++ 12 at -O3 misreads a literal joined to a temporary as an overlapping copy.
    std::string text = "[";
    text += std::to_string(index);
    text += "]: ";
    text += problem;
    return text;
}

std::string ReadColor(const AuthoredJson& value, Color& color) {
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool wellFormed = text.size() == 9 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed)
        return "must be a colour \"#RRGGBBAA\" (got " + ValueText(value) + ")";
    color = Color::FromHex(static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)));
    return {};
}

AuthoredJson ShowColor(const Color& color) {
    auto channel = [](float value) {
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b), channel(color.a));
    return text;
}

std::string ReferenceProblem(const std::string& path, bool objectFound, std::string_view componentType) {
    if (!objectFound)
        return "no object at \"" + path + "\"";
    return "\"" + path + "\" has no " + std::string(componentType.substr(componentType.rfind(':') + 1));
}

AuthoredJson ShowReference(const GameObject* object) {
    if (object == nullptr)
        return nullptr;
    return object->AddressPath();
}

}  // namespace authored
}  // namespace soiree
