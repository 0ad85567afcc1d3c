#pragma once

// The rule tables of a payable's occurrences, as functions of their inputs: how the complement
// edit looks for each occurrence type, the refusals of a new event and of a delete (rights, the
// logistics link, the automatic events, the order in which title-updating events are deleted).
// The occurrence dialog and the tab apply the results.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// --- The complement of an event (leaving the type edit) ---

// The colours the edit takes.
enum TCorComplemento { coJanela, coFaceBotao, coMenu };

struct TTipoOcorrenciaPagar {
    bool Existe = false;
    int Complemento = 0;        // 1: the event needs a complement
    QString TipoComplemento;    // 'D' date, 'C' text, 'V' nothing typed
    QString CampoModificacao;   // 'U' title number, 'R' bank title number, 'G' none
    QString Descricao;
};

struct TComplementoOcorrencia {
    bool Altera = false;        // the type exists: the edit is shaped anew
    bool Habilitado = false;
    TCorComplemento Cor = coJanela;
    bool Data = false;          // the edit takes a date (the mask "!99/99/0000;0;")
    bool Preenche = false;      // the complement becomes Texto
    QString Texto;
};

// The edit as the type leaves it: a type with a complement enables it (a date, or a text prefilled
// with the title's number, its bank number or "." for 'G', which then locks it; 'V' locks it with
// "."); a type without one locks it with ".". An unknown type leaves it as it is.
TComplementoOcorrencia ComplementoOcorrencia(const TTipoOcorrenciaPagar& tipo, const QString& numeroTitulo, const QString& numeroTituloBanco);

// "Operação não permitida! Usuário: "KORVU", não tem permissão na oocorrencia a pagar: "X".  Por
// favor, verifique!" (the system's own wording, kept as the users know it).
QString MensagemPermissaoTipoOcorrencia(const QString& usuario, const QString& descricaoTipo);

// A date complement is kept as its digits (DDMMYYYY), as the date mask leaves it.
QString DigitosDataComplemento(const QString& texto);
// The date of such a complement; invalid when the digits are not a date.
QDate DataComplemento(const QString& digitos);

// The complement as the occurrence list shows it: a date type's digits as 04/02/2027, an amount
// kept as the database writes it ("50.00") as 50,00; a text, and anything that is not what its
// type keeps, as it stands; the "." of an occurrence without a complement as nothing.
QString ComplementoMostrado(const QString& complemento, const QString& tipoComplemento);

// Before an event is posted: the refusal, empty when it may be posted.
struct TNovaOcorrencia {
    TTipoOcorrenciaPagar Tipo;
    bool Permitida = true;      // PERMISSAO_USUARIO of the type
    QString Usuario;
    QString Complemento;
};
enum TRecusaOcorrencia { roNenhuma, roTipoInexistente, roPermissao, roComplemento, roData };
TRecusaOcorrencia RecusaNovaOcorrencia(const TNovaOcorrencia& evento);
QString MensagemRecusaOcorrencia(TRecusaOcorrencia recusa, const TNovaOcorrencia& evento);

// --- Deleting an event ---

struct TExclusaoOcorrencia {
    bool TemFuncionario = false;
    QVariant PermiteExcluirOcorrencia;   // PERMITE_EXCLUIR_OCORRENCIA of the user's employee row
    bool PermissaoTipo = true;           // PERMISSAO_USUARIO of the event's type
    QString Usuario;
    QVariant IdOcorrenciaLogistica;      // of a linked logistics occurrence
    QVariant SequencialNotaEntrada;
    QString Origem;
    QString Observacao;
    bool AtualizaTitulo = false;         // ATUALIZA_TITULO of the event's type
    QDateTime DataCriacao;               // of the event
    QDateTime UltimaDataCriacaoAtualiza; // the latest DATA_CRIACAO among the title's title-updating events
};

enum TNivelRecusa { nrInformacao, nrErro };
struct TRecusaExclusao {
    QString Mensagem;   // empty: the delete may go on
    TNivelRecusa Nivel = nrInformacao;
};

// The rights and the logistics link, checked when "Exclui" is clicked.
TRecusaExclusao RecusaExclusaoOcorrencia(const TExclusaoOcorrencia& e);
// Before the row is deleted (both in the cache and in the database): the automatic events of an
// incoming invoice's fixed-day rule, and title-updating events deleted newest first.
TRecusaExclusao RecusaAntesExcluirOcorrencia(const TExclusaoOcorrencia& e);
