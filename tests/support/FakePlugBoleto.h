#pragma once

// A boleto-registration service for the tests and the demo (korvu-plugboleto-fake): HTTPS
// listeners on 127.0.0.1 (the registration host and the print host) with a given certificate,
// imitating the inclusion, consult, print request, PDF by protocol and discard endpoints. What
// each boleto meets is switched by its nosso número; every request is recorded as received (raw
// bytes, headers, order).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include "support/ServidorHttpsTeste.h"

class QSslSocket;

struct PedidoPlugBoleto : LinhaPedidoHttps {
    QList<QPair<QByteArray, QByteArray>> CabecalhosBrutos;  // in the order received
    QByteArray Bruto;  // the whole request as received

    QByteArray Cabecalho(const QByteArray& nome) const;
    QString Rotulo() const { return Metodo + u' ' + Caminho; }
};

enum class CenarioPlugBoleto {
    Sucesso,            // included; situation "EMITIDO"
    FalhaComId,         // refused as already held, naming its identifier
    FalhaComErros,      // refused with field errors (escaped accents)
    Status400,
    Status403,
    SemDados,           // 200 without _dados
    SemIdSucesso,       // _sucesso without idintegracao
    Falha,              // included; situation "FALHA"
    Processando,        // included; situation "PROCESSANDO"; the PDF is rendered after two asks
    ImpressaoSemDados,  // the print request is answered without _dados
    Impressao401,
    Impressao404,
    Impressao500,
    PdfNunca,           // the PDF by protocol never becomes a PDF
    IdEstranho,         // included under an identifier with blanks, slashes and accents
    IdNumerico,         // included; idintegracao answered as a JSON number
    IdComControle,      // included under an identifier with a CR LF in it
    InclusaoCortada,    // the inclusion's answer is cut half-way
    InclusaoExcesso,    // the inclusion's answer declares and streams far more than any limit
    InclusaoSemTamanho, // the inclusion's answer streams far more than any limit, without Content-Length
    InclusaoBombaGzip,  // the inclusion's answer is a gzip bomb
    InclusaoNaoJson,    // the inclusion is answered 200 with a text that is not JSON
    ErroComToken,       // the inclusion is answered 500 with a huge text that repeats the token-sh
    PdfCortado,         // included; the PDF by protocol is cut half-way
    PdfExcesso,         // included; the PDF by protocol declares and streams far more than any limit
    PdfBombaGzip,       // included; the PDF by protocol is a gzip bomb
    PdfCorrompido,      // included; the PDF by protocol arrives whole but its structure is broken
};

class FakePlugBoleto : public QObject {
public:
    FakePlugBoleto();
    ~FakePlugBoleto() override;

    // Opens the two listeners (registration and print hosts) serving this certificate and key,
    // on these ports (0: chosen by the system); false with the reason in Erro().
    bool Iniciar(const QString& certificado, const QString& chave, quint16 portaRegistro = 0, quint16 portaImpressao = 0);
    QString Erro() const { return servidor_.Erro(); }
    quint16 PortaRegistro = 0, PortaImpressao = 0;
    QString BaseRegistro() const;
    QString BaseImpressao() const;

    QMap<QString, CenarioPlugBoleto> Cenarios;  // by TituloNossoNumero; Sucesso when absent
    QMap<QString, QString> Situacoes;           // identifiers the service holds -> situation
    QMap<QString, CenarioPlugBoleto> CenarioId; // identifier -> scenario of its title
    bool ConsultaFalha = false;                 // the consult answers 500

    QList<PedidoPlugBoleto> Pedidos;
    QStringList Ordem() const;  // "METHOD path" of every request, in order
    QList<PedidoPlugBoleto> PedidosPara(const QString& metodo, const QString& caminho) const;

    QByteArray PdfDe(const QStringList& ids);  // the PDF rendered for these identifiers (the same bytes each time)

    // Told of every answer: "METHOD path status".
    std::function<void(const QString&)> Diario;

    // The scenarios by the names the program takes ("sucesso", "falha-com-id", ...).
    static QStringList NomesCenarios();
    static bool CenarioPorNome(const QString& nome, CenarioPlugBoleto* cenario);

private:
    void Receber(const PedidoHttpsTeste& pedido);
    struct Resposta {
        int Status = 200;
        QByteArray Tipo = "application/json; charset=utf-8";
        QByteArray Corpo;
        DefeitoHttps Defeito = DefeitoHttps::Nenhum;
    };
    Resposta Atender(const PedidoPlugBoleto& p);
    void Enviar(QSslSocket* s, const Resposta& r);

    QMap<QString, QStringList> protocolos_;   // protocol -> identifiers
    QMap<QString, int> pedidosPdf_;           // protocol -> asks so far
    int proximoProtocolo_ = 1;
    QMap<QString, QByteArray> pdfs_;
    TServidorHttpsTeste servidor_;  // last: closed before the state its answers read
};
