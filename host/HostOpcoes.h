#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The options of korvu-host and of its commands: an unknown or repeated option and a value that
// does not parse are refused with a message that names the option (exit code 2).
struct TOpcao {
    enum Tipo { Texto, Inteiro, Marca };
    QString nome;  // "--pagamento"
    Tipo tipo = Texto;
};

class TOpcoes {
public:
    // Reads args against the known options; false with the reason in Erro().
    bool Le(const QStringList& args, const QList<TOpcao>& conhecidas);
    QString Erro() const { return erro_; }

    bool Tem(const QString& nome) const { return valores_.contains(nome); }
    QString Texto(const QString& nome) const { return valores_.value(nome); }
    int Inteiro(const QString& nome) const { return valores_.value(nome).toInt(); }

    // A whole number above zero, or the message naming the option ("" when it parses).
    static QString ErroInteiro(const QString& nome, const QString& valor, int* numero);

private:
    QHash<QString, QString> valores_;
    QString erro_;
};
