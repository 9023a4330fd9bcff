#pragma once
// What the statistics read besides the movement rows of the shared history: a header for
// every bill (receipts, purchase returns, sales, customer returns), a payment or
// collection for every tenth receipt or sale, twenty salesmen sharing the bills, goods in
// fifty classes, customers in ten regions and five types.

#include "bench_support.h"
#include "datamodule.h"

namespace jxc::bench {

// The bills, salesmen and classes the statistics read besides the movement rows.
inline void AddStatisticsRows() {
    Transaction tx;
    ExecSql(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<50) insert into "
        "jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) select 1000+i,'类别'||i,1,10+i from n"));
    ExecSql(QStringLiteral("update jxc_goods set gc_sn=1000+cast(g_sn as integer)%50"));
    ExecSql(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<20) insert into "
        "jxc_user (u_sn,u_name,u_tc,u_cg,u_xs,u_kc) select 300000+i,'业务员'||i,3,0,0,0 from n"));
    ExecSql(QStringLiteral(
        "update jxc_goodslist set u_name='业务员'||(id%20),ck_name='主仓库',g_name='商品'||g_sn,"
        "ghs_name='伙伴'||ghs_sn,gl_lr=gl_zje*0.2"));
    const char* headers[] = {
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name,j_yhje,j_qk) "
        "select gl_djh,ghs_sn,ck_sn,gl_kdrq,gl_zje,gl_zje,300000+id%20,'admin',0,0 from "
        "jxc_goodslist where gl_flag='cj'",
        "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,a_name,th_qk) "
        "select gl_djh,ghs_sn,ck_sn,gl_kdrq,gl_zje,gl_zje,300000+id%20,'admin',0 from "
        "jxc_goodslist where gl_flag='ct'",
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,a_name,ls_yhje,"
        "ls_qk) select gl_djh,ghs_sn,ck_sn,gl_kdrq,gl_zje,gl_zje,300000+id%20,'admin',0,0 from "
        "jxc_goodslist where gl_flag='xs'",
        "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,a_name,th_qk) "
        "select gl_djh,ghs_sn,ck_sn,gl_kdrq,gl_zje,gl_zje,300000+id%20,'admin',0 from "
        "jxc_goodslist where gl_flag='xt'",
        "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkje,gf_je,gf_fkfs,u_sn,a_name) select "
        "'GF'||id,ghs_sn,j_jhrq,20,20,'现金',u_sn,'admin' from jxc_jhd where id%10=0",
        "insert into jxc_khfk (kf_sn,kh_sn,kf_fkrq,kf_fkje,kf_je,kf_fkfs,u_sn,a_name) select "
        "'KF'||id,kh_sn,ls_xsrq,20,20,'现金',u_sn,'admin' from jxc_lsxsd where id%10=0",
        // Customers in ten regions and five types.
        "update jxc_khxx set z_name='地区'||(kh_sn%10),kt_name='类型'||(kh_sn%5)",
    };
    for (const char* sql : headers) ExecSql(QLatin1String(sql));
    tx.commit();
    if (GatherStatistics()) ExecSql(QStringLiteral("analyze"));
}

}  // namespace jxc::bench
