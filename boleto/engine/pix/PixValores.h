#pragma once

#include <QString>
#include <QStringList>

// The company that receives the payment, as a BR Code carries it.
class TPixRecebedor {
public:
    QString Nome() const { return nome_; }
    QString Cidade() const { return cidade_; }
    QString UF() const { return uf_; }
    QString CEP() const { return cep_; }
    int CodCategoriaComerciante() const { return mcc_; }

    void SetNome(const QString& valor);    // trimmed, accents folded, at most 25 characters
    void SetCidade(const QString& valor);  // likewise, at most 15
    void SetUF(const QString& valor);      // a Brazilian state code or empty; else EPixException
    void SetCEP(const QString& valor);     // digits only
    void SetCodCategoriaComerciante(int valor);  // 0 or 100..9999

    void Clear() { *this = TPixRecebedor(); }
    void Assign(const TPixRecebedor& Source) { *this = Source; }

private:
    QString nome_, cidade_, uf_, cep_;
    int mcc_ = 0;
};

class TPixDadosAutomacao {
public:
    QString NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
    void Clear() { *this = TPixDadosAutomacao(); }
    void Assign(const TPixDadosAutomacao& Source) { *this = Source; }
};

class THttpProxy {
public:
    QString Host, Port, User, Pass;
    void Clear() { *this = THttpProxy(); }
    void Assign(const THttpProxy& Source) { *this = Source; }
};

// Query pairs as name=value lines.
class TQueryParams : public QStringList {
public:
    void SetValue(const QString& nome, const QString& valor);
    // Pairs joined with "&", names and values percent-encoded from their UTF-8 bytes.
    QString AsURL() const;
    void SetAsURL(const QString& texto);
};
