#pragma once

#include "KEPCause.h"

#include <cstddef>
#include <memory>
#include <utility>

// What one read or write of a declaration file gave: the row or the rows
// (or, for a write, that it was done), no row, or a failure with its cause.
// Every row operation of the storage, the storage wrapper and the main
// model answers with it, so a failure can neither pass for an empty row nor
// be learnt of in any other way. value() is the row, the rows or the count;
// a table without a row gives the default-constructed one, and so does a
// failure: ask found(), none() or failed() first, value() of a failed result
// is no row that was read.
template <class T = void> class [[nodiscard]] KEPResult;

namespace KEPResultDetail {

enum class State { Done, NoRow, Failed };

class Base
{
public:
    // The operation was done: a write succeeded, a read gave its rows, or
    // no row where a table is empty.
    bool ok() const { return m_state != State::Failed; }
    bool failed() const { return m_state == State::Failed; }
    // A read that found its row (for a list or a count: that it read).
    bool found() const { return m_state == State::Done; }
    // A read that found no row: the table is empty. (noRow() of a result is
    // the factory of such a result.)
    bool none() const { return m_state == State::NoRow; }
    // The cause; KEPCause::None unless failed().
    const KEPFailure &failure() const { return m_failure; }
    // Names the file the caller knows in the failure (its folder, where the
    // folder is the cause): a viewed file is read through a private copy,
    // whose name means nothing to the user.
    void nameFile(const QString &path);

protected:
    Base() = default;
    Base(State state, KEPFailure failure) : m_state(state), m_failure(std::move(failure)) {}

    State m_state = State::Done;
    KEPFailure m_failure;
};

} // namespace KEPResultDetail

template <class T> class [[nodiscard]] KEPResult : public KEPResultDetail::Base
{
public:
    // A row (or rows, a count) read.
    KEPResult(T value) : m_value(std::move(value)) {}
    static KEPResult noRow() { return KEPResult(KEPResultDetail::State::NoRow, KEPFailure()); }
    static KEPResult fail(KEPFailure failure)
    {
        return KEPResult(KEPResultDetail::State::Failed, std::move(failure));
    }

    const T &value() const & { return m_value; }
    // Of a result about to go, the value itself (a loop over a list read
    // in its head keeps the list).
    T value() && { return std::move(m_value); }
    const T *operator->() const { return &m_value; }
    T take() { return std::move(m_value); }

private:
    KEPResult(KEPResultDetail::State state, KEPFailure failure)
        : Base(state, std::move(failure)), m_value()
    {
    }

    T m_value;
};

// An opening of a file: the object that holds it open, or the failure with
// its cause (never both, never neither). It is asked and used as a pointer
// to what it opened; get() or take() gives that object to keep.
template <class T> class [[nodiscard]] KEPOpened : public KEPResultDetail::Base
{
public:
    KEPOpened(std::shared_ptr<T> opened) : m_opened(std::move(opened)) {}
    static KEPOpened fail(KEPFailure failure)
    {
        return KEPOpened(KEPResultDetail::State::Failed, std::move(failure));
    }

    explicit operator bool() const { return m_opened != nullptr; }
    T *operator->() const { return m_opened.get(); }
    T &operator*() const { return *m_opened; }
    bool operator==(std::nullptr_t) const { return m_opened == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_opened != nullptr; }
    const std::shared_ptr<T> &get() const & { return m_opened; }
    std::shared_ptr<T> take() { return std::move(m_opened); }

private:
    KEPOpened(KEPResultDetail::State state, KEPFailure failure) : Base(state, std::move(failure)) {}

    std::shared_ptr<T> m_opened;
};

// A write, or a read that gives nothing back: done, or a failure with its
// cause. True when done.
template <> class [[nodiscard]] KEPResult<void> : public KEPResultDetail::Base
{
public:
    KEPResult() = default;
    static KEPResult fail(KEPFailure failure)
    {
        return KEPResult(KEPResultDetail::State::Failed, std::move(failure));
    }
    explicit operator bool() const { return ok(); }

private:
    KEPResult(KEPResultDetail::State state, KEPFailure failure) : Base(state, std::move(failure)) {}
};
