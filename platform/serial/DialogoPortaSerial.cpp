/*
 * Builds the serial port form from the settings in force and reads the user's choice back from its
 * widgets. Each fixed list pairs a shown text with the integer value of the setting, so reading
 * back uses the item data and never parses a caption. The settings passed in only choose the
 * initial selections; the dialog keeps no copy and changes no port itself, so the caller must
 * check that it was accepted before using Configuracao.
 */
#include "platform/serial/DialogoPortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

QComboBox* comboPorta(QWidget* pai, const QList<std::pair<QString, int>>& itens, int atual)
{
    auto* c = new QComboBox(pai);
    for (const auto& [texto, valor] : itens)
        c->addItem(texto, valor);
    // findData gives -1 for a value that is not in the list; the first entry is then selected, so
    // the box is never left without a choice.
    c->setCurrentIndex(std::max(0, c->findData(atual)));
    return c;
}

}  // namespace

TDialogoPortaSerial::TDialogoPortaSerial(const TConfiguracaoSerial& atual, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    cbPorta = new QComboBox(this);
    // Editable, so that a port missing from the machine's current list can still be shown and
    // typed.
    cbPorta->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        cbPorta->addItem(info.systemLocation());
    // Set after the list is filled, because adding the first item to an empty combo box selects it
    // and would replace this text.
    cbPorta->setCurrentText(atual.Porta);
    QList<std::pair<QString, int>> taxas;
    // The same rates AplicaParametrosLeitor accepts; keep the two lists equal, so that a rate
    // chosen here is also accepted from a stored row.
    for (int t : {2400, 4800, 9600, 14400, 19200, 38400})
        taxas.append({QString::number(t), t});
    cbBitsSegundo = comboPorta(this, taxas, atual.BitsSegundo);
    cbBitsDados = comboPorta(this, {{QStringLiteral("5"), 5}, {QStringLiteral("6"), 6}, {QStringLiteral("7"), 7}, {QStringLiteral("8"), 8}},
                             atual.BitsDados);
    cbBitsParada = comboPorta(this,
                              {{NomeBitsParada(QSerialPort::OneStop), QSerialPort::OneStop},
                               {NomeBitsParada(QSerialPort::OneAndHalfStop), QSerialPort::OneAndHalfStop},
                               {NomeBitsParada(QSerialPort::TwoStop), QSerialPort::TwoStop}},
                              atual.BitsParada);
    QList<std::pair<QString, int>> paridades;
    // The captions come from NomeParidade, so the list shows the words a stored row uses, while
    // the enum value travels as item data.
    for (QSerialPort::Parity p : {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity, QSerialPort::MarkParity,
                                  QSerialPort::SpaceParity})
        paridades.append({NomeParidade(p), p});
    cbParidade = comboPorta(this, paridades, atual.Paridade);
    QList<std::pair<QString, int>> fluxos;
    for (QSerialPort::FlowControl f : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl})
        fluxos.append({NomeControleFluxo(f), f});
    cbControleFluxo = comboPorta(this, fluxos, atual.ControleFluxo);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Porta"), cbPorta);
    form->addRow(QStringLiteral("Bits por segundo"), cbBitsSegundo);
    form->addRow(QStringLiteral("Bits de dados"), cbBitsDados);
    form->addRow(QStringLiteral("Bits de parada"), cbBitsParada);
    form->addRow(QStringLiteral("Paridade"), cbParidade);
    form->addRow(QStringLiteral("Controle de fluxo"), cbControleFluxo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Creating the layout with the dialog as parent installs it. The form layout has no parent
    // until addLayout hands it over.
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botoes);
}

TConfiguracaoSerial TDialogoPortaSerial::Configuracao() const
{
    // The widgets outlive the closing of the dialog, so this can be called after it returns, as
    // long as the object exists. An emptied port name comes back empty, and TLeitorSerial::Abre
    // refuses it.
    TConfiguracaoSerial c;
    c.Porta = cbPorta->currentText().trimmed();
    c.BitsSegundo = cbBitsSegundo->currentData().toInt();
    // The item data holds enum values stored as int by the constructor, so these casts only
    // restore the type.
    c.BitsDados = static_cast<QSerialPort::DataBits>(cbBitsDados->currentData().toInt());
    c.BitsParada = static_cast<QSerialPort::StopBits>(cbBitsParada->currentData().toInt());
    c.Paridade = static_cast<QSerialPort::Parity>(cbParidade->currentData().toInt());
    c.ControleFluxo = static_cast<QSerialPort::FlowControl>(cbControleFluxo->currentData().toInt());
    return c;
}
