#ifndef CFBDPININDEX_H
#define CFBDPININDEX_H

#include "document/cfbdpin.h"

#include <QtCore/qhash.h>
#include <QtCore/qvector.h>

// Finds a block's pins by name while the reader adds them: a block with
// very many pins gets a hash, so that loading stays linear. Inline, as the
// reader asks it several times for every pin of every block.
class CFBDPinIndex
{
public:
    explicit CFBDPinIndex(QVector<CFBDPin> *pins) : m_pins(pins) { }
    int find(const QString &name)
    {
        if (m_pins->size() <= linear) {
            for (int i = 0; i < m_pins->size(); ++i) {
                if (m_pins->at(i).name == name)
                    return i;
            }
            return -1;
        }
        while (m_hashed < m_pins->size()) {
            m_hash.insert(m_pins->at(m_hashed).name, m_hashed);
            ++m_hashed;
        }
        return m_hash.value(name, -1);
    }
    int add(const CFBDPin &pin)
    {
        m_pins->append(pin);
        return int(m_pins->size()) - 1;
    }

private:
    static constexpr int linear = 16;
    QVector<CFBDPin> *m_pins;
    QHash<QString, int> m_hash;
    int m_hashed = 0;
};

#endif // CFBDPININDEX_H
