/*
 * Keeps the settings of a serial barcode reader and decides where its scans go. Settings come from
 * the built-in defaults or from a workstation's row, and GravaParametrosLeitorCodBar writes them
 * back to the same table. RotaLeitorCodBar derives the target box from the paying bank and the
 * form of payment, using the bank-to-tab mapping of ListasModalidade. TComLed shows the connection
 * state as a coloured lamp and a text.
 */
#include "payables/modalities/LeitorCodBar.h"

#include "payables/modalities/ListasModalidade.h"
#include "platform/data/TQuery.h"

TConfiguracaoSerial ConfiguracaoPadraoLeitorCodBar()
{
    TConfiguracaoSerial c;
    c.Porta = QStringLiteral("COM2");
    c.BitsSegundo = 9600;
    c.BitsDados = QSerialPort::Data8;
    c.BitsParada = QSerialPort::OneStop;
    c.Paridade = QSerialPort::NoParity;
    c.ControleFluxo = QSerialPort::HardwareControl;
    return c;
}

TParametrosLeitor ParametrosLeitorDaLinha(const TDataSet& q)
{
    TParametrosLeitor p;
    p.porta_leitor = q.FieldByName(QStringLiteral("porta_leitor")).Value();
    p.bits_segundos_leitor = q.FieldByName(QStringLiteral("bits_segundos_leitor")).Value();
    p.bits_dados_leitor = q.FieldByName(QStringLiteral("bits_dados_leitor")).Value();
    p.Bits_Parada_leitor = q.FieldByName(QStringLiteral("Bits_Parada_leitor")).Value();
    p.Paridade_leitor = q.FieldByName(QStringLiteral("Paridade_leitor")).Value();
    p.Controle_Fluxo_leitor = q.FieldByName(QStringLiteral("Controle_Fluxo_leitor")).Value();
    return p;
}

void GravaParametrosLeitorCodBar(const QVariant& empresa, const QString& estacao, const TConfiguracaoSerial& c)
{
    // Binds both statements below, so the UPDATE and the INSERT must use the same parameter names.
    const auto liga = [&](TQuery& q) {
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa.toLongLong());
        // The workstation name is stored in upper case; a lookup with another case would miss the
        // row.
        q.ParamByName(QStringLiteral("estacao")).SetAsString(estacao.toUpper());
        q.ParamByName(QStringLiteral("porta")).SetAsString(c.Porta);
        q.ParamByName(QStringLiteral("bits_segundo")).SetAsInteger(c.BitsSegundo);
        q.ParamByName(QStringLiteral("bits_dados")).SetAsInteger(int(c.BitsDados));
        // Spelled out because the Qt enumerator for one and a half stop bits has the value 3, so a
        // cast would store the wrong number. Any other setting counts as 1.
        q.ParamByName(QStringLiteral("bits_parada")).SetAsFloat(c.BitsParada == QSerialPort::OneAndHalfStop ? 1.5
                                                                : c.BitsParada == QSerialPort::TwoStop       ? 2.0
                                                                                                             : 1.0);
        q.ParamByName(QStringLiteral("paridade")).SetAsString(NomeParidade(c.Paridade));
        q.ParamByName(QStringLiteral("fluxo")).SetAsString(NomeControleFluxo(c.ControleFluxo));
    };
    TQuery u;
    u.SetSQLText(QStringLiteral("/*PRG #6018 */ UPDATE KORVU_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = :porta, BITS_SEGUNDOS_LEITOR = :bits_segundo,"
                                " BITS_DADOS_LEITOR = :bits_dados, BITS_PARADA_LEITOR = :bits_parada, PARIDADE_LEITOR = :paridade,"
                                " CONTROLE_FLUXO_LEITOR = :fluxo WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao"));
    liga(u);
    u.ExecSQL();
    // Updating first avoids a separate existence query: zero rows means the workstation has none
    // yet. Only the INSERT sets TIPO_LEITOR, so an existing row keeps its own.
    if (u.RowsAffected() > 0)
        return;
    TQuery i;
    i.SetSQLText(QStringLiteral("/*PRG #6018 */ INSERT INTO KORVU_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR,"
                                " BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
                                " VALUES (:codigo_empresa, :estacao, 'S', :porta, :bits_segundo, :bits_dados, :bits_parada, :paridade, :fluxo)"));
    liga(i);
    i.ExecSQL();
}

TRotaLeitorCodBar RotaLeitorCodBar(int banco, const QString& leiautePagfor, const QString& modalidade)
{
    const auto aba = AbaDoBanco(banco, leiautePagfor);
    if (!aba)
        return TRotaLeitorCodBar::Nenhuma;
    // Code 11 matters just for the banks listed below. Bank 33 with "11" gives Contas, while bank
    // 341 with "11" still gives Boleto.
    const bool contas = modalidade == u"11";
    switch (*aba) {
    case TAbaModalidade::Santander:
    case TAbaModalidade::Banrisul:
    case TAbaModalidade::BradescoCnab240:
    case TAbaModalidade::Sofisa:
    case TAbaModalidade::Sicredi:
    case TAbaModalidade::Sicoob: return contas ? TRotaLeitorCodBar::Contas : TRotaLeitorCodBar::Boleto;
    default: return TRotaLeitorCodBar::Boleto;
    }
}

QString MensagemFalhaLeitorCodBar()
{
    return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\r"
                          "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}

QString MensagemBancoLeitorCodBar() { return QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"); }

// The text label may be null and is not owned through this pointer; when given, it must outlive
// later calls to Liga.
TComLed::TComLed(QLabel* rotulo, QWidget* parent) : QLabel(parent), rotulo_(rotulo)
{
    setFixedSize(14, 14);
    // Sets the grey style and the label's text from the start, not just the flag.
    Liga(false);
}

void TComLed::Liga(bool ligado)
{
    ligado_ = ligado;
    // The radius of 7 is half the fixed size of 14, which makes the square a circle.
    setStyleSheet(ligado ? QStringLiteral("background: #1fae3a; border: 1px solid #0d5c1c; border-radius: 7px;")
                         : QStringLiteral("background: #9aa39c; border: 1px solid #5f6660; border-radius: 7px;"));
    if (rotulo_)
        rotulo_->setText(ligado ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
}
