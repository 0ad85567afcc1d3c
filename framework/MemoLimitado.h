#pragma once

#include <QPlainTextEdit>

class QLabel;

// A memo that takes at most MaxLength characters (the length of its column; 0: no limit). Typing
// at the limit beeps and says so; a paste or a drop takes what fits, where the caret is, and
// says how much was left out; a count "1.024 / 2.000" stays in its lower corner. What the text
// holds is what the clerk sees, so what is saved is what was shown.
class TMemoLimitado : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemoLimitado(QWidget* parent = nullptr);

    int MaxLength() const { return max_; }
    void SetMaxLength(int max);
    // "1.024 / 2.000" (empty without a limit).
    QString Contagem() const;
    // The last refusal's message, empty before any.
    QString Recusa() const { return recusa_; }

signals:
    void LimiteAtingido();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Atualiza();
    void Avisa(int deixados);
    int Livres() const;

    int max_ = 0;
    QLabel* contador_;
    QString recusa_;
};

// The memo of a text column (schema.tabela.coluna): it takes at most the column's length, or the
// screen's own smaller limit (`daTela`, 0 for none).
TMemoLimitado* MemoDaColuna(QWidget* parent, const char* nome, const QString& schema, const QString& tabela, const QString& coluna,
                            int daTela = 0);
