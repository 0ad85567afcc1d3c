#pragma once

// The rules of a payable's payment-modality rows, as functions of their inputs: the title's value
// today (with the Monday rule), the checks before a row is saved (per paying bank, PIX by key and
// by QR code, the value limit, the boleto value, Bradesco's account digits, the HSBC and Unibanco
// rules, the payee's document), the Banco do Brasil form of payment, the Banrisul PIX rule of the
// save, and what a PIX row does not carry. The forms read the row into a TRegistroModalidade, run
// the rule and write back the fields it changed.

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// The names of a row's fields in upper case and each one's place among its values: one table for
// every row read with the same fields (a list reads thousands of rows of some hundred fields).
struct TNomesRegistro {
    QStringList Campos;            // the names as the row's source gave them, in order
    // Upper-case name -> place (the last of a repeated name). Empty while a row holds no more
    // than kCamposEmOrdem names added one by one: Campos are then those upper-case names, found
    // in order without a table to build for each row.
    QHash<QString, int> Posicao;
};
inline constexpr int kCamposEmOrdem = 16;

// A modality row held as values, with the fields a rule changed in the order it changed them.
// Field names match without regard to case; a missing field is null.
class TRegistroModalidade {
public:
    TRegistroModalidade() = default;
    TRegistroModalidade(std::initializer_list<std::pair<QString, QVariant>> valores);
    // A row read: its values in the order of the names' fields.
    TRegistroModalidade(std::shared_ptr<const TNomesRegistro> nomes, QList<QVariant> valores);
    // The table of the names of fields `campos`.
    static std::shared_ptr<const TNomesRegistro> Nomes(const QStringList& campos);

    QVariant Valor(const QString& campo) const;
    bool Nulo(const QString& campo) const;
    // Null or the empty text (blanks count as text).
    bool Vazio(const QString& campo) const;
    // A whole number without decimals ("237", not "237.0"); "" for null.
    QString Texto(const QString& campo) const;
    Currency Dinheiro(const QString& campo) const;
    // The field as a whole number; 0 when null or not a number.
    qint64 Inteiro(const QString& campo) const;

    // The value as read (recorded as no change).
    void Carrega(const QString& campo, const QVariant& valor);
    // Writes the field; a value equal to the one held changes nothing.
    void Define(const QString& campo, const QVariant& valor);
    void Limpa(const QString& campo) { Define(campo, QVariant()); }
    // The fields changed by Define, each once, in the order of their first change.
    const QStringList& Alterados() const { return alterados_; }

private:
    // The place of a field, -1 when the row has none of that name.
    int Posicao(const QString& chave) const;
    // Writes the field, adding it when the row has none of that name.
    void Guarda(const QString& chave, const QVariant& valor);

    std::shared_ptr<TNomesRegistro> nomes_;  // shared with the rows read alike until one adds a field
    QList<QVariant> valores_;
    QStringList alterados_;
};


// --- The checks before a row is posted -----------------------------------------------------------

// A check that refuses the post: the message, its icon, and the field whose control takes the
// focus (empty: none).
struct TRecusaModalidade {
    bool Recusada = false;
    QString Mensagem;
    bool Erro = false;  // error icon; a warning otherwise
    QString Foco;
    explicit operator bool() const { return Recusada; }
};

struct TContextoModalidade {
    bool Inserindo = false;        // the row is being inserted (else changed)
    bool ValidarCnpjCpf = false;   // validar_cnpj_cpf of KORVU.CONFIG_KORVU is 1
    QString LeiautePagfor;         // the modality form's leiaute_pagfor
    // Q_Total_Modalidade as reopened for the title.
    Currency ValorTotal;
    Currency ValorModalidadeBaixada;
    Currency ValorAntigo;          // the row's VALOR as read (a changed row)
    // The payable title.
    Currency ValorLiquido;
    Currency ValorTitulo;
    Currency ValorAberto;
    Currency ValorAtualizado;
};

// Valida_Favorecido: the payee's CNPJ ('J') or CPF by its check digits, when the configuration
// asks for it and the row names a payee.
TRecusaModalidade ValidaFavorecido(const TRegistroModalidade& linha, bool validarCnpjCpf);

// The payee's person type by its document: "F" for the 11 digits of a CPF, "J" for the 14 of a
// CNPJ (marks aside), "" for any other text.
QString TipoPessoaDoDocumento(const QString& documento);

// The refusal of a boleto whose value is none of the title's; for a boleto worth less than the
// title's open value (its value when nothing is open) it says how to pay part by boleto.
QString MensagemValorBoleto(const Currency& boleto, const Currency& emAberto);

// The paying bank's own checks (PIX by key and by QR code, the payee's document); they run
// before the barcode-field grid is copied into the row.
TRecusaModalidade VerificaBancoModalidade(TRegistroModalidade& linha, const TContextoModalidade& contexto);
// The checks after the grid copy: the value limit, the boleto value, Bradesco's account digits,
// the paying bank, HSBC and Unibanco, and the Santander, Bradesco CNAB 240 and Sicoob rules.
TRecusaModalidade VerificaValoresModalidade(TRegistroModalidade& linha, const TContextoModalidade& contexto);

// --- What a new row gets -------------------------------------------------------------------------

// The value a new row proposes: what the title is worth now less what its rows still commit.
Currency ValorNovaModalidade(Currency valorAtualizadoTitulo, Currency valorTotal, Currency valorModalidadeBaixada);
// The portfolio value the modality tab keeps for an open title: V = value today less the
// settlements tied to no row; with rows, what they do not commit yet; never below 0. Nothing
// when the title has rows and V is not above 0.
struct TValorCarteira {
    bool Define = false;
    Currency Valor;
};
TValorCarteira ValorCarteiraModalidade(Currency v, bool temLinhas, Currency lancado);

// --- The Banco do Brasil form of payment ----------------------------------------------------------

// DefineModalidadeBrasil for the chosen entry of the tab's list (-1: the stored text is none of
// them); does nothing unless the paying bank is 1.
void DefineModalidadeBrasil(TRegistroModalidade& linha, int item, bool inserindo);

// --- Saving --------------------------------------------------------------------------------------

// The Banrisul PIX rule of the save: the message that stops it, empty when the save goes on.
// camara is the clearing chamber chosen (CODIGO_COMPENSACAO), tipoChave the key type chosen ("" for
// none among the tab's items), chave the tab's key box.
QString RegraPixBanrisul(const QString& camara, const QString& modalidade, const QString& tipoChave, const QString& chave);
QString MensagemSomentePixBanrisul();

// What a PIX row does not carry, emptied when it is saved: by key (45) no QR code and, unless
// Banrisul pays it to bank data (key type "05"), no payee bank account; by QR code (47) neither
// the account nor a key.
void LimpaCamposPix(TRegistroModalidade& linha);
