#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// A fixed text of the game, kept where its room keeps its texts. It is a
// QString holding the Japanese source until a language is chosen; then
// retranslateAll() makes every such text again through Qt's translation
// system. The texts live at namespace scope and are built before main() can
// load a translator, which is why they cannot simply call translate() once.
//
//   inline TranslatedText Caption { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "顔の追加") };
//   inline TranslatedText Prompt { [] { return QCoreApplication::translate("PartyTexts", "%1人").arg(2); } };
class TranslatedText : public QString
{
public:
    TranslatedText(const char *context, const char *source)
        : QString(QString::fromUtf8(source))
        , m_context(context)
        , m_source(source)
    {
        all().push_back(this);
    }

    // A text made of other texts or of numbers: made again by `make`.
    template<typename Make>
        requires std::is_invocable_r_v<QString, Make>
    explicit TranslatedText(Make make)
        : QString(make())
        , m_make(std::move(make))
    {
        all().push_back(this);
    }

    TranslatedText(const TranslatedText &) = delete;
    TranslatedText &operator=(const TranslatedText &) = delete;

    const char *context() const { return m_context; }
    const char *source() const { return m_source; }

    // Makes every fixed text again in the language of the translators
    // installed now. A text made of others runs after them or before them,
    // as the headers happen to be included, so a second pass settles it.
    static void retranslateAll()
    {
        for (int pass = 0; pass < 2; ++pass) {
            for (TranslatedText *text : all())
                text->retranslate();
        }
    }

    // Every fixed text, for the translation checks.
    static const std::vector<TranslatedText *> &texts() { return all(); }

private:
    void retranslate()
    {
        QString &self = *this;
        self = m_make ? m_make() : QCoreApplication::translate(m_context, m_source);
    }

    static std::vector<TranslatedText *> &all()
    {
        static std::vector<TranslatedText *> texts;
        return texts;
    }

    const char *m_context = nullptr;
    const char *m_source = nullptr;
    std::function<QString()> m_make;
};
