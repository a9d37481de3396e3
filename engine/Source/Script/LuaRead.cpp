#include "Script/LuaRead.h"

namespace Ravelin {

bool ReadReal(const LuaObject& value, float& out)
{
    if (!value.IsNumber())
        return false;
    out = value.GetNumber();
    return true;
}

bool ReadReal(const LuaObject& table, const std::string& key, float& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadReal(field, out);
}

bool ReadString(const LuaObject& value, std::string& out)
{
    if (!value.IsString())
        return false;
    out = value.GetString();
    return true;
}

bool ReadString(const LuaObject& table, const std::string& key, std::string& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadString(field, out);
}

bool ReadFlag(const LuaObject& value, bool& out)
{
    long long number = 0;
    if (!ReadInteger(value, number))
        return false;
    out = number != 0;
    return true;
}

bool ReadFlag(const LuaObject& table, const std::string& key, bool& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadFlag(field, out);
}

} // namespace Ravelin
