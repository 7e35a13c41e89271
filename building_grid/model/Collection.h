#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lorvane {

/**
 * An ordered collection with optional text keys, the shape the layout model keeps its
 * headers, floors and cells in. Items are values owned by the collection; indices are
 * 0-based positions in insertion order.
 */
template <typename T> class Collection
{
public:
    void add(const T &item, const QString &key = QString())
    {
        if (!key.isEmpty())
            m_index.insert(key, m_items.size());
        m_items.append(item);
    }
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    T &operator[](qsizetype i) { return m_items[i]; }
    const T &operator[](qsizetype i) const { return m_items[i]; }

    /// The item stored under key, or nullptr.
    const T *find(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_items[*it];
    }
    T *find(const QString &key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_items[*it];
    }

    const QList<T> &items() const { return m_items; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    QList<T> m_items;
    QHash<QString, qsizetype> m_index;
};

} // namespace lorvane
