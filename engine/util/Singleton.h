#pragma once
#include "Log/Assert.h"

namespace Ravelin {

// Base of every manager: at most one live object per class.
template <class T>
class Singleton {
public:
    Singleton()
    {
        if (mSingleton != nullptr)
            RAVELIN_REPORT_AT("Ravelin.dll", "util/Singleton", __LINE__, "Only one instance of this class is permitted.");
        mSingleton = this;
    }
    virtual ~Singleton()
    {
        if (mSingleton == nullptr)
            RAVELIN_REPORT_AT("Ravelin.dll", "util/Singleton", __LINE__, "The singleton instance is invalid.");
        mSingleton = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The template's own accessor; managers hide it with one that names their class.
    static T& getSingleton()
    {
        if (mSingleton == nullptr)
            RAVELIN_REPORT_AT("Ravelin.dll", "util/Singleton", __LINE__, "The singleton has not yet been created.");
        return *static_cast<T*>(mSingleton);
    }
    // Null when no instance exists; for optional users such as the log.
    static T* getSingletonPtr() { return static_cast<T*>(mSingleton); }

protected:
    // Held as the base so that registering during construction needs no downcast.
    static inline Singleton* mSingleton = nullptr;
};

} // namespace Ravelin

// Defines T::getSingleton reporting "T::mSingleton==NULL" with the calling file's path.
#define RAVELIN_SINGLETON_ACCESSOR(T, module)                                        \
    T& T::getSingleton()                                                             \
    {                                                                                \
        if (mSingleton == nullptr)                                                   \
            RAVELIN_REPORT_AT(module, __FILE__, __LINE__, #T "::mSingleton==NULL");  \
        return *static_cast<T*>(mSingleton);                                         \
    }
