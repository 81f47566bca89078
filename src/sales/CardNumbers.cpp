/*
 * Masks a stored card number on screen, shows it whole while its box has the focus, and seals a
 * number on its way to storage. Focus events call Reveal and Cover, and m_revealed recalls the
 * number that was put in the box, so that an untouched number can be told from a typed one. A save
 * needs PrepareSave first, which decides m_sealed, and then AdjustWrite, which puts it among the
 * fields.
 */
#include "sales/CardNumbers.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Messages.h"
#include "platform/system/CardCipher.h"
#include "platform/widgets/Tag.h"
#include "sales/MessageNumbers.h"

#include <QEvent>
#include <QLineEdit>

namespace vm::sales {
namespace {

std::optional<CardCipher> Cipher()
{
    return CardCipher::FromKeyFile(DataFile(CardKeyFileName));
}

/// Shows and hides the whole number as the box gains and loses the focus.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void()> in, std::function<void()> out)
        : QObject(parent), m_in(std::move(in)), m_out(std::move(out))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_in();
        else if (event->type() == QEvent::FocusOut)
            m_out();
        // False passes the event on, so the box still handles its own focus.
        return false;
    }

private:
    std::function<void()> m_in;
    std::function<void()> m_out;
};

}

CardNumberBox::CardNumberBox(Binder& binder, QString table, int position)
    : m_binder(binder), m_table(std::move(table)), m_position(position), m_box(Named(new QLineEdit, "CardNo"))
{
    // The box owns the watch as its parent. The callbacks hold this object's address, so it must
    // stay in place while the box lives.
    m_box->installEventFilter(new FocusWatch(
        m_box, [this] { Reveal(); }, [this] { Cover(); }));
}

Item CardNumberBox::Field()
{
    return m_binder.Field(m_position, m_box,
                          {.get =
                               [this] {
                                   // An unchanged number goes back as its mask, which the save leaves as stored.
                                   if (m_revealed && m_box->text() == *m_revealed)
                                       return MaskedCardNumber(*m_revealed);
                                   return m_box->text();
                               },
                           .set =
                               [this](const QString& text) {
                                   // A new text from the binder ends the old reveal; otherwise the
                                   // getter could take it for the number shown before.
                                   m_revealed.reset();
                                   m_box->setText(text);
                               }},
                          {.name = "CardNo"});
}

void CardNumberBox::Reveal()
{
    const QString shown = m_box->text();
    if (!IsCardMask(shown))
        return;
    Attempt(Msg::CannotOpenRecords, [&] {
        const Key key{m_binder.Text(1)};
        const auto stored = DataDb().ReadSecret(m_table, key, m_position);
        // A mask that does not belong to the stored number is left as it is.
        if (!stored || MaskedCardNumber(*stored) != shown)
            return;
        // A plain number is shown directly; a sealed one needs the cipher, and without it the mask
        // stays.
        std::optional<QString> number = IsSealedCardNumber(*stored) ? std::nullopt : stored;
        if (!number) {
            if (const auto cipher = Cipher())
                number = cipher->Open(*stored);
        }
        if (number) {
            m_box->setText(*number);
            m_revealed = number;
        }
    });
}

void CardNumberBox::Cover()
{
    // An edited number stays as typed, since the save has yet to read it.
    if (m_revealed && m_box->text() == *m_revealed) {
        const QString number = *m_revealed;
        m_box->setText(MaskedCardNumber(number));
        m_revealed = number;
    }
}

bool CardNumberBox::PrepareSave(const Key& storedKey)
{
    // What an earlier save sealed must not reach this one through AdjustWrite.
    m_sealed.reset();
    QString number = m_binder.Text(m_position).trimmed();
    if (IsCardMask(number) || number.isEmpty()) {
        // A number stored before numbers were sealed is sealed at this save, whether or not it was edited.
        const auto stored = storedKey.empty() ? std::nullopt : DataDb().ReadSecret(m_table, storedKey, m_position);
        // There is nothing to seal when the box was emptied, no number is stored, or the stored
        // one is sealed already.
        if (!IsCardMask(number) || !stored || stored->isEmpty() || IsSealedCardNumber(*stored))
            return true;
        if (const auto cipher = Cipher())
            m_sealed = cipher->Seal(*stored);
        return true;
    }
    const auto cipher = Cipher();
    if (!cipher) {
        ShowMessage(Msg::NoCardKey);
        return false;
    }
    m_sealed = cipher->Seal(number);
    return true;
}

void CardNumberBox::AdjustWrite(FieldValues& fields) const
{
    if (m_sealed)
        fields[m_position] = *m_sealed;
}

}
