#pragma once

// What the modality form shows for a row, as a function of the row: the paying bank's tab, the
// sheet and panels of its form of payment, what each bank's form of payment presets or empties,
// and the defaults of the payee, drawer and payer. The form restores every control a decision
// ever touched to its design state and then applies the steps in order (the applier in
// TF_Titulo_Pagar_Detalhe_Modalidade), so the same row gives the same screen whatever bank or
// form of payment was shown before.

#include "payables/modalities/RegrasModalidade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// One step of a decision, run in order: a property of a control, a field of the row, or a call
// of one of the form's handlers.
struct TPassoTela {
    enum class Tipo {
        Visivel,        // Visible (a panel, a label, an edit)
        AbaVisivel,     // the tab of a sheet shown or hidden in its page control
        PaginaAtiva,    // the sheet becomes its page control's current page
        Habilitado,     // enabled
        Editavel,       // an edit editable (HabilitaCampo)
        Legenda,        // caption of a label or of a sheet's tab
        ItemHabilitado, // one button of a radio group enabled
        TamanhoMaximo,  // maximum length of an edit
        Texto,          // the text of an unbound edit
        Campo,          // a field of the row (null value: emptied)
        Chamada,        // a handler of the form (Controle names it, Texto its argument)
    };
    Tipo Acao;
    QString Controle;  // the control's name; the field's for Campo
    QVariant Valor;    // bool, int, text or the field's value
    int Item = -1;     // ItemHabilitado: the button's position
    QString Texto;     // Legenda, Texto, and the argument of a call

    bool operator==(const TPassoTela& o) const
    {
        return Acao == o.Acao && Controle == o.Controle && Valor == o.Valor && Item == o.Item && Texto == o.Texto;
    }
};

// The handlers a decision calls.
namespace ChamadaModalidade {
inline const QString MontaGridCampoBoleto = QStringLiteral("MontaGridCampoBoleto");
inline const QString AlternaLayoutContasTributos = QStringLiteral("AlternaLayoutContasTributos");  // Texto "B" or "L"
inline const QString FilialCitiBank = QStringLiteral("dbeFilialCitiBankExit");
inline const QString SaidaBanco = QStringLiteral("SaidaBanco");  // Texto: the payee-bank edit whose exit runs
inline const QString ChavePixBanrisul = QStringLiteral("ckb_Banrisul_tipo_chave_pixClick");
inline const QString FechaGrid = QStringLiteral("Q_Grid.Close");
}  // namespace ChamadaModalidade

// What decides the screen.
struct TEntradaModalidade {
    int Banco = 0;               // CODIGO_BANCO_MODALIDADE
    QString LeiautePagfor;       // the form's leiaute_pagfor
    bool Inserindo = false;      // insert state (else edit state)
    // The row as it stands (MODALIDADE_PAGAMENTO, PAGAMENTO_FGTS, the payee, drawer and payer, the
    // fields the clearing reads); the decision writes into a copy.
    TRegistroModalidade Linha;
    // The payables list's current title (CODIGO_FAVORECIDO, RAZAO_SOCIAL_FORNECEDOR, ...).
    TRegistroModalidade Titulo;
    // The local company of the title (Q_EmpresaLocal: CGC, RAZAO_SOCIAL, TIPO_PESSOA); empty for none.
    TRegistroModalidade Empresa;
    bool TemEmpresa = false;
    // The supplier's PIX key and type (KORVU_MAT.FORNECEDOR), for Banrisul's PIX transfer.
    QVariant ChavePixFornecedor;
    QVariant TipoChaveFornecedor;
    // The text of the Santander selector and DESCRICAO_MODALIDADE of the detail form's row.
    QString TextoSantander;
    QString DescricaoDetalhe;
    // The layout choice of the bank's bills-and-taxes sheet (0 "Código de Barra").
    int LayoutContasTributos = 0;
    // The last code the clearing applied since the bank tab was shown.
    QString UltimaModalidade;
};

struct TDecisaoModalidade {
    QList<TPassoTela> Passos;
    QString UltimaModalidade;  // the form's V_ModalidadePagamento afterwards
    TRegistroModalidade Linha; // the row with the decision's writes

    // The last value a step gave a control's property (nothing when no step touched it).
    std::optional<QVariant> Estado(const QString& controle, TPassoTela::Tipo acao, int item = -1) const;
    QStringList Chamadas() const;
};

// The bank tabs shown for a paying bank and layout (MostraTabBanco), in the order of the decision.
QList<TPassoTela> DecideTabBanco(int banco, const QString& leiautePagfor, bool aberta = true);
// MostraFormaLancamento: the head, the bank's branch (with the set-up and clearing of the five
// banks whose codes are listed in the database) and the tail.
TDecisaoModalidade DecideFormaLancamento(const TEntradaModalidade& entrada);

// Membership of a code in a list of codes ("01, 03, 05"): exact, never a part of a code.
bool CodigoNaLista(const QString& codigo, const QString& lista);

// F3 in the Sicredi fields: the button's click, when it is there, enabled and visible.
bool PesquisaPorF3(int tecla, bool botaoAtribuido, bool habilitado, bool visivel);
