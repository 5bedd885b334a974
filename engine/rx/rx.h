#pragma once
// A small reactive layer: deferred observable sequences with subscriptions that cancel them,
// observable collections and properties, a message broker and a per-frame sequence. Main thread
// only; every notification is synchronous.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng::rx {

struct Unit {};

// Ends what it was given for. Disposing twice does nothing; a default one is already disposed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);
    void dispose();
    // Disposed, or its sequence has ended.
    bool isDisposed() const { return !state_ || state_->disposed; }

private:
    template <class>
    friend class Observable;
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

// Subscriptions ended together; clearing disposes them all and leaves the set usable.
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;
    ~CompositeSubscription() { clear(); }

    void add(Subscription s);
    void clear();
    // Those not yet ended.
    size_t size() const;

private:
    std::vector<Subscription> items_;
};

// Callbacks kept in order; one removed while they run is not called afterwards.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(const Args&...)>;
    int add(Fn fn) {
        entries_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(fn), true}));
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(entries_, [id](const auto& e) {
            if (e->id != id) return false;
            e->live = false;
            return true;
        });
    }
    void invoke(const Args&... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->live) e->fn(args...);
    }
    void clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        int id;
        Fn fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

// A subscription that removes a listener from a list that may already be gone.
template <class... Args>
Subscription listenOn(const std::shared_ptr<Listeners<Args...>>& list, std::function<void(const Args&...)> fn) {
    const int id = list->add(std::move(fn));
    return Subscription([weak = std::weak_ptr<Listeners<Args...>>(list), id] {
        if (auto l = weak.lock()) l->remove(id);
    });
}

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(const std::string&)> onError;
    std::function<void()> onCompleted;
};

// A deferred sequence: nothing happens until it is subscribed; each subscription runs it afresh.
// After its error or completion an observer hears nothing more, and disposing the subscription
// stops it early. Copies share one identity (operator==).
template <class T>
class Observable {
public:
    using SubscribeFn = std::function<Subscription(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : fn_(std::make_shared<SubscribeFn>(std::move(fn))) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Observable& other) const { return fn_ == other.fn_; }

    Subscription subscribe(Observer<T> observer) const;
    Subscription subscribe(std::function<void(const T&)> onNext = {}, std::function<void(const std::string&)> onError = {},
                           std::function<void()> onCompleted = {}) const {
        return subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
    }

    // Runs fn as each subscription starts, before the sequence does.
    Observable doOnSubscribe(std::function<void()> fn) const {
        return Observable([src = *this, fn](Observer<T> o) {
            fn();
            return src.subscribe(std::move(o));
        });
    }
    Observable doOnError(std::function<void(const std::string&)> fn) const {
        return Observable([src = *this, fn](Observer<T> o) {
            return src.subscribe(Observer<T>{o.onNext,
                                             [o, fn](const std::string& e) {
                                                 fn(e);
                                                 if (o.onError) o.onError(e);
                                             },
                                             o.onCompleted});
        });
    }
    Observable doOnCompleted(std::function<void()> fn) const {
        return Observable([src = *this, fn](Observer<T> o) {
            return src.subscribe(Observer<T>{o.onNext, o.onError, [o, fn] {
                                                 fn();
                                                 if (o.onCompleted) o.onCompleted();
                                             }});
        });
    }
    // Runs fn when a subscription is disposed before the sequence ended.
    Observable doOnCancel(std::function<void()> fn) const {
        return Observable([src = *this, fn](Observer<T> o) {
            auto ended = std::make_shared<bool>(false);
            Subscription inner = src.subscribe(Observer<T>{o.onNext,
                                                           [o, ended](const std::string& e) {
                                                               *ended = true;
                                                               if (o.onError) o.onError(e);
                                                           },
                                                           [o, ended] {
                                                               *ended = true;
                                                               if (o.onCompleted) o.onCompleted();
                                                           }});
            return Subscription([inner, ended, fn]() mutable {
                const bool early = !*ended;
                *ended = true;
                inner.dispose();
                if (early) fn();
            });
        });
    }

private:
    struct Sink {
        Observer<T> observer;
        Subscription upstream;
        std::weak_ptr<Subscription::State> handle;
        bool stopped = false;
        void stop() {
            if (stopped) return;
            stopped = true;
            observer = {};
            if (auto h = handle.lock()) {
                h->disposed = true;
                h->onDispose = nullptr;
            }
            upstream.dispose();
        }
    };
    std::shared_ptr<SubscribeFn> fn_;
};

template <class T>
Subscription Observable<T>::subscribe(Observer<T> observer) const {
    if (!fn_) return {};
    auto sink = std::make_shared<Sink>();
    sink->observer = std::move(observer);
    Subscription outer([sink] { sink->stop(); });
    sink->handle = outer.state_;
    Observer<T> guarded{[sink](const T& v) {
                            if (sink->stopped || !sink->observer.onNext) return;
                            auto onNext = sink->observer.onNext; // the observer may dispose itself inside
                            onNext(v);
                        },
                        [sink](const std::string& e) {
                            if (sink->stopped) return;
                            Observer<T> o = std::move(sink->observer);
                            sink->stop();
                            if (o.onError) o.onError(e);
                        },
                        [sink] {
                            if (sink->stopped) return;
                            Observer<T> o = std::move(sink->observer);
                            sink->stop();
                            if (o.onCompleted) o.onCompleted();
                        }};
    Subscription upstream = (*fn_)(std::move(guarded));
    if (sink->stopped) {
        upstream.dispose();
    } else {
        sink->upstream = std::move(upstream);
    }
    return outer;
}

// Ready-made sequences.
template <class T>
Observable<T> just(T value) {
    return Observable<T>([value](Observer<T> o) {
        if (o.onNext) o.onNext(value);
        if (o.onCompleted) o.onCompleted();
        return Subscription();
    });
}
template <class T>
Observable<T> fail(std::string error) {
    return Observable<T>([error](Observer<T> o) {
        if (o.onError) o.onError(error);
        return Subscription();
    });
}

// Both run at once; one value and completion once both have completed; the first error ends both.
template <class A, class B>
Observable<Unit> whenAll(Observable<A> a, Observable<B> b) {
    return Observable<Unit>([a, b](Observer<Unit> o) {
        struct State {
            int left = 2;
            bool done = false;
            Subscription first, second;
        };
        auto s = std::make_shared<State>();
        auto failed = [s, o](const std::string& e) {
            if (s->done) return;
            s->done = true;
            s->first.dispose();
            s->second.dispose();
            if (o.onError) o.onError(e);
        };
        auto one = [s, o] {
            if (s->done || --s->left > 0) return;
            s->done = true;
            if (o.onNext) o.onNext(Unit{});
            if (o.onCompleted) o.onCompleted();
        };
        s->first = a.subscribe(Observer<A>{{}, failed, one});
        if (!s->done) s->second = b.subscribe(Observer<B>{{}, failed, one});
        return Subscription([s] {
            s->done = true;
            s->first.dispose();
            s->second.dispose();
        });
    });
}

// A value that tells its subscribers when it changes (not when it is set to what it already is).
template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T value = {}) : value_(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return value_; }
    void setValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        const T now = value_;
        changed_->invoke(now);
    }
    Subscription subscribe(std::function<void(const T&)> onChange) { return listenOn(changed_, std::move(onChange)); }

private:
    T value_;
    std::shared_ptr<Listeners<T>> changed_ = std::make_shared<Listeners<T>>();
};

// A list that tells its subscribers of each entry added or removed, after the change.
template <class T>
class ReactiveCollection {
public:
    struct Event {
        size_t index;
        T value;
    };

    ReactiveCollection() = default;
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t i) const { return items_.at(i); }
    const std::vector<T>& items() const { return items_; }

    void add(T value) { insert(items_.size(), std::move(value)); }
    void insert(size_t index, T value) {
        if (index > items_.size()) index = items_.size();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), value);
        added_->invoke(Event{index, std::move(value)});
    }
    // Removes the first equal entry; false when there is none.
    bool remove(const T& value) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == value) {
                removeAt(i);
                return true;
            }
        return false;
    }
    void removeAt(size_t index) {
        if (index >= items_.size()) return;
        T value = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        removed_->invoke(Event{index, std::move(value)});
    }

    Subscription observeAdd(std::function<void(const Event&)> fn) { return listenOn(added_, std::move(fn)); }
    Subscription observeRemove(std::function<void(const Event&)> fn) { return listenOn(removed_, std::move(fn)); }

private:
    std::vector<T> items_;
    std::shared_ptr<Listeners<Event>> added_ = std::make_shared<Listeners<Event>>();
    std::shared_ptr<Listeners<Event>> removed_ = std::make_shared<Listeners<Event>>();
};

// Messages by type to whoever receives that type. A broker outlives the sequences it gives; the
// default one is cleared on a reset.
class MessageBroker {
public:
    static MessageBroker& Default();

    template <class T>
    void publish(const T& message) {
        auto it = lists_.find(typeid(T));
        if (it == lists_.end()) return;
        auto list = std::static_pointer_cast<Listeners<T>>(it->second);
        list->invoke(message);
    }
    template <class T>
    Observable<T> receive() {
        return Observable<T>([this](Observer<T> o) {
            return listenOn(listFor<T>(), std::function<void(const T&)>([o](const T& m) {
                                if (o.onNext) o.onNext(m);
                            }));
        });
    }
    void clear() { lists_.clear(); }

private:
    template <class T>
    std::shared_ptr<Listeners<T>> listFor() {
        auto& slot = lists_[typeid(T)];
        if (!slot) slot = std::make_shared<Listeners<T>>();
        return std::static_pointer_cast<Listeners<T>>(slot);
    }
    std::unordered_map<std::type_index, std::shared_ptr<void>> lists_;
};

// One value per frame of the current engine, after the updates, from the next frame on.
Observable<long long> everyUpdate();

} // namespace eng::rx
